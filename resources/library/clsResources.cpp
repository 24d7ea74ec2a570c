// clsResources: the locale library. One source for all 44 builds; each build compiles in
// its own generated table (buildTable.inc: its name, its texts and its logo).

#include "resources/library/qnvResourceApi.h"

#include <algorithm>
#include <cstddef>

namespace {

struct StringEntry
{
    const char16_t *text;
    int32_t length;
};

struct PictureEntry
{
    int32_t id;
    const unsigned char *data;
    int32_t size;
};

} // namespace

// Defines kBuildName, kClassName, kStringIds[], kStrings[] (same order) and kPictures[].
#include "buildTable.inc"

namespace {

constexpr std::size_t kStringCount = sizeof(kStringIds) / sizeof(kStringIds[0]);
static_assert(kStringCount == sizeof(kStrings) / sizeof(kStrings[0]), "every id needs its text");

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        if (lowerAscii(*a) != lowerAscii(*b))
            return false;
    }
    return *a == *b;
}

int32_t getString(int32_t resourceIndex, const char16_t **text, int32_t *length)
{
    if (!text || !length)
        return QNV_E_INVALID_ARG;
    const int32_t *end = kStringIds + kStringCount;
    const int32_t *it = std::lower_bound(kStringIds, end, resourceIndex);
    if (it == end || *it != resourceIndex)
        return QNV_E_RESOURCE_NOT_FOUND;
    const StringEntry &entry = kStrings[it - kStringIds];
    *text = entry.text;
    *length = entry.length;
    return QNV_OK;
}

int32_t getPicture(int32_t resourceIndex, const unsigned char **data, int32_t *size)
{
    if (!data || !size)
        return QNV_E_INVALID_ARG;
    for (const PictureEntry &picture : kPictures) {
        if (picture.id == resourceIndex) {
            *data = picture.data;
            *size = picture.size;
            return QNV_OK;
        }
    }
    return QNV_E_RESOURCE_NOT_FOUND;
}

int32_t getStringIds(const int32_t **ids, int32_t *count)
{
    if (!ids || !count)
        return QNV_E_INVALID_ARG;
    *ids = kStringIds;
    *count = static_cast<int32_t>(kStringCount);
    return QNV_OK;
}

const QnvResourceClass kClass = {
    sizeof(QnvResourceClass),
    QNV_RESOURCE_INTERFACE_VERSION,
    kBuildName,
    kClassName,
    "1.00",
    &getString,
    &getPicture,
    &getStringIds,
};

} // namespace

extern "C" {

int32_t GetResourceString(int32_t resourceIndex, const char16_t **text, int32_t *length)
{
    return getString(resourceIndex, text, length);
}

int32_t GetResourcePicture(int32_t resourceIndex, const unsigned char **data, int32_t *size)
{
    return getPicture(resourceIndex, data, size);
}

int32_t GetResourceStringIds(const int32_t **ids, int32_t *count) { return getStringIds(ids, count); }

// The class keeps no state and hands out only static data, so the library may always go.
int32_t DllCanUnloadNow() { return QNV_OK; }

int32_t DllGetClassObject(const char *className, const QnvResourceClass **classObject)
{
    if (!classObject)
        return QNV_E_INVALID_ARG;
    *classObject = nullptr;
    if (!className || !equalsNoCase(className, kClassName))
        return QNV_E_CLASS_NOT_AVAILABLE;
    *classObject = &kClass;
    return QNV_OK;
}

// The program finds a build by its file name, so there is nothing to record or remove.
int32_t DllRegisterServer() { return QNV_OK; }

int32_t DllUnregisterServer() { return QNV_OK; }

} // extern "C"
