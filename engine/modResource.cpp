#include "engine/modResource.h"

#include "engine/ownTexts.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

#include "platform/locale.h"
#include "platform/paths.h"
#include "resources/library/qnvResourceApi.h"
#include "resources/logo/quenloLogo.h"

#include <QFileInfo>
#include <QLibrary>

#include <array>
#include <memory>
#include <mutex>

namespace quenlo {

namespace {

#if defined(Q_OS_WIN)
constexpr char kLibrarySuffix[] = ".dll";
#else
constexpr char kLibrarySuffix[] = ".so";
#endif

struct Binding
{
    std::unique_ptr<QLibrary> library;
    const QnvResourceClass *cls = nullptr;
    QString path;
    int localeId = 0;
};

std::mutex &bindingMutex()
{
    static std::mutex m;
    return m;
}

// Guarded by bindingMutex(). Never destroyed before exit on purpose: QLibrary's
// destructor leaves the library loaded anyway, and lookups may run from static
// destructors of other modules.
Binding &binding()
{
    static Binding *b = new Binding;
    return *b;
}

std::mutex &fallbackMutex()
{
    static std::mutex m;
    return m;
}

QImage &handedOverFallback()
{
    static QImage *picture = new QImage;
    return *picture;
}

// A build's file may stay loaded when it says it is in use; ours never are.
void release(std::unique_ptr<QLibrary> library)
{
    if (!library || !library->isLoaded())
        return;
    auto canUnload = reinterpret_cast<QnvDllCanUnloadNowFn>(library->resolve("DllCanUnloadNow"));
    if (!canUnload || canUnload() == QNV_OK)
        library->unload();
}

bool validClass(const QnvResourceClass *cls)
{
    return cls && cls->structSize >= sizeof(QnvResourceClass) && cls->interfaceVersion >= 1 && cls->GetResourceString
        && cls->GetResourcePicture && cls->buildName;
}

} // namespace

ResourceNotFound::ResourceNotFound(Kind kind, int id, const QString &buildName)
    : std::runtime_error(QStringLiteral("The locale library %1 holds no %2 with id %3.")
                             .arg(buildName, kind == Kind::Text ? QStringLiteral("text") : QStringLiteral("picture"))
                             .arg(id)
                             .toStdString()),
      m_kind(kind), m_id(id)
{ }

QString localLibraryFileName(int localeId)
{
    return QStringLiteral("QNVSat") + localeIdHex(localeId) + QLatin1String(kLibrarySuffix);
}

bool LoadLocalLibrary()
{
    // A locale without a build of its own gets the build of its language (Spanish 0x40A the
    // Spanish texts of 0xC0A), else the English (United States) texts: a program whose every
    // title and menu reads "no local data" cannot be used at all.
    constexpr int kEnglishUnitedStates = 0x409;
    const int user = userLocaleId();
    const int language = languageBuildId(user);
    return LoadLocalLibrary(user) || (language != user && language > 0 && LoadLocalLibrary(language))
        || LoadLocalLibrary(kEnglishUnitedStates);
}

bool LoadLocalLibrary(int localeId)
{
    // The builds ship beside the executable and are never copied into a per-user program
    // folder, so a read-only install still has its texts.
    const QString install = installFolder();
    if (LoadLocalLibrary(localeId, install))
        return true;
    return !samePath(install, programFolder()) && LoadLocalLibrary(localeId, programFolder());
}

bool LoadLocalLibrary(int localeId, const QString &folder)
{
    // Locale ids are positive; 0 is what the platform gives for a locale it does not know.
    if (localeId <= 0)
        return false;
    const QString path = findFileNoCase(folder, localLibraryFileName(localeId));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;

    {
        // The build already bound stays bound: loading its file a second time and letting
        // the old handle go would unload the code the new handle points into.
        std::lock_guard lock(bindingMutex());
        const Binding &b = binding();
        if (b.cls && samePath(b.path, path))
            return true;
    }

    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return false;
    auto getClass = reinterpret_cast<QnvDllGetClassObjectFn>(library->resolve("DllGetClassObject"));
    const QnvResourceClass *cls = nullptr;
    const QByteArray className
        = QByteArrayLiteral("qnvSat") + localeIdHex(localeId).toLatin1() + QByteArrayLiteral(".clsResources");
    if (!getClass || getClass(className.constData(), &cls) != QNV_OK || !validClass(cls)) {
        release(std::move(library));
        return false;
    }

    std::unique_ptr<QLibrary> previous;
    {
        std::lock_guard lock(bindingMutex());
        Binding &b = binding();
        previous = std::move(b.library);
        b.library = std::move(library);
        b.cls = cls;
        b.path = path;
        b.localeId = localeId;
    }
    release(std::move(previous));
    // Text files are written and read in the code page Windows uses for this build's locale,
    // and a write they refuse says why in its language.
    setTextCodePage(ansiCodePage(localeId));
    setWriteRefusalTexts({localStringOrEmpty(ownText::kNotWritten), localStringOrEmpty(ownText::kLineOutsideCodePage),
                          localStringOrEmpty(ownText::kLineNotANumber)});
    return true;
}

void UnloadLocalLibrary()
{
    std::unique_ptr<QLibrary> previous;
    {
        std::lock_guard lock(bindingMutex());
        Binding &b = binding();
        previous = std::move(b.library);
        b.cls = nullptr;
        b.path.clear();
        b.localeId = 0;
    }
    setTextCodePage(ansiCodePage(0));
    setWriteRefusalTexts({});
    release(std::move(previous));
}

bool isLocalLibraryBound()
{
    std::lock_guard lock(bindingMutex());
    return binding().cls != nullptr;
}

QString localLibraryPath()
{
    std::lock_guard lock(bindingMutex());
    return binding().path;
}

int localLibraryLocaleId()
{
    std::lock_guard lock(bindingMutex());
    return binding().localeId;
}

QString localLibraryName()
{
    std::lock_guard lock(bindingMutex());
    const QnvResourceClass *cls = binding().cls;
    return cls ? QString::fromLatin1(cls->buildName) : QString();
}

QString GetLocalString(int id)
{
    std::lock_guard lock(bindingMutex());
    const QnvResourceClass *cls = binding().cls;
    if (!cls)
        return QString::fromLatin1(kNoLocalDataText);
    const char16_t *text = nullptr;
    int32_t length = 0;
    if (cls->GetResourceString(id, &text, &length) != QNV_OK || !text || length < 0)
        throw ResourceNotFound(ResourceNotFound::Kind::Text, id, QString::fromLatin1(cls->buildName));
    // Copied out, so the text outlives the library.
    return QString::fromUtf16(text, length);
}

QString localStringOrEmpty(int id)
{
    try {
        return GetLocalString(id);
    } catch (const ResourceNotFound &) {
        return {};
    }
}

QImage GetLocalPicture(int id)
{
    {
        std::lock_guard lock(bindingMutex());
        const QnvResourceClass *cls = binding().cls;
        if (cls) {
            const unsigned char *data = nullptr;
            int32_t size = 0;
            QImage picture;
            if (cls->GetResourcePicture(id, &data, &size) == QNV_OK && data && size > 0)
                picture = QImage::fromData(data, size, "PNG");
            if (picture.isNull())
                throw ResourceNotFound(ResourceNotFound::Kind::Picture, id, QString::fromLatin1(cls->buildName));
            return picture;
        }
    }
    return fallbackPicture();
}

void setFallbackPicture(const QImage &picture)
{
    std::lock_guard lock(fallbackMutex());
    handedOverFallback() = picture;
}

QImage fallbackPicture()
{
    {
        std::lock_guard lock(fallbackMutex());
        if (!handedOverFallback().isNull())
            return handedOverFallback();
    }
    static const QImage builtIn = drawQuenloLogo(kLogoWidth, kLogoHeight);
    return builtIn;
}

int LocalCharSet() { return LocalCharSet(userLocaleId()); }

int LocalCharSet(int localeId)
{
    struct CharSetEntry
    {
        int localeId;
        int charSet;
    };
    static constexpr std::array<CharSetEntry, 4> kCharSets = {{
        {2052, 134}, // Chinese (PRC): GB2312
        {1042, 129}, // Korean: Hangul
        {1028, 136}, // Chinese (Taiwan): Big5
        {1041, 128}, // Japanese: Shift-JIS
    }};
    for (const CharSetEntry &e : kCharSets)
        if (e.localeId == localeId)
            return e.charSet;
    return 1; // the default character set
}

} // namespace quenlo
