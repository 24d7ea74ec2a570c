#pragma once
// The interface of the locale libraries (QNVSat409.so and its 43 sister builds).
//
// Every build exports the same functions with C linkage; the program binds one build by
// file name at start-up and reaches the class clsResources through DllGetClassObject.
// The class holds no state: texts and pictures are static data of the library, valid
// for as long as the library stays loaded.

#include <cstdint>

#if defined(_WIN32)
#define QNV_RESOURCE_EXPORT __declspec(dllexport)
#else
#define QNV_RESOURCE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Result codes of every entry point.
enum QnvResult : int32_t {
    QNV_OK = 0,                    // success; from DllCanUnloadNow: the library may be unloaded
    QNV_FALSE = 1,                 // from DllCanUnloadNow: still in use (never returned: no state)
    QNV_E_INVALID_ARG = -1,        // a null output pointer
    QNV_E_RESOURCE_NOT_FOUND = -2, // the build holds no text or picture with that id
    QNV_E_CLASS_NOT_AVAILABLE = -3 // DllGetClassObject asked for another build's class
};

// Version of the function table below; raised when members are added at its end.
inline constexpr uint32_t QNV_RESOURCE_INTERFACE_VERSION = 1;

// GetResourceString: the text with that id as UTF-16 (no terminating zero counted in
// *length). The id is taken by value and never changed.
typedef int32_t (*QnvGetResourceStringFn)(int32_t resourceIndex, const char16_t **text, int32_t *length);
// GetResourcePicture: the picture with that id as the bytes of a PNG file.
typedef int32_t (*QnvGetResourcePictureFn)(int32_t resourceIndex, const unsigned char **data, int32_t *size);
// The ids of every text the build holds, ascending.
typedef int32_t (*QnvGetResourceStringIdsFn)(const int32_t **ids, int32_t *count);

// The class clsResources of one build: its identity and its methods.
struct QnvResourceClass
{
    uint32_t structSize;       // sizeof(QnvResourceClass) as the library was built
    uint32_t interfaceVersion; // QNV_RESOURCE_INTERFACE_VERSION
    const char *buildName;     // "QNVSat409"
    const char *className;     // "QNVSat409.clsResources"
    const char *version;       // "1.00"
    QnvGetResourceStringFn GetResourceString;
    QnvGetResourcePictureFn GetResourcePicture;
    QnvGetResourceStringIdsFn GetResourceStringIds;
};

// DllGetClassObject: the class table when className names this build's class (compared
// without regard to case, as class names are), else QNV_E_CLASS_NOT_AVAILABLE.
typedef int32_t (*QnvDllGetClassObjectFn)(const char *className, const QnvResourceClass **classObject);
typedef int32_t (*QnvDllCanUnloadNowFn)();
typedef int32_t (*QnvDllRegisterServerFn)();
typedef int32_t (*QnvDllUnregisterServerFn)();

QNV_RESOURCE_EXPORT int32_t GetResourceString(int32_t resourceIndex, const char16_t **text, int32_t *length);
QNV_RESOURCE_EXPORT int32_t GetResourcePicture(int32_t resourceIndex, const unsigned char **data, int32_t *size);
QNV_RESOURCE_EXPORT int32_t GetResourceStringIds(const int32_t **ids, int32_t *count);
QNV_RESOURCE_EXPORT int32_t DllCanUnloadNow();
QNV_RESOURCE_EXPORT int32_t DllGetClassObject(const char *className, const QnvResourceClass **classObject);
QNV_RESOURCE_EXPORT int32_t DllRegisterServer();
QNV_RESOURCE_EXPORT int32_t DllUnregisterServer();

} // extern "C"
