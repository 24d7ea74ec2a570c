#pragma once
// What the fuzz targets share: each input is written to a file in a private scratch
// folder and read through the same entry point the program uses, so the whole path
// (file read, code page check, parse) is exercised.

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

inline char g_scratch[4096]; // no destructor: still there when the exit handler runs

inline void removeScratch()
{
    if (g_scratch[0])
        QDir(QString::fromLocal8Bit(g_scratch)).removeRecursively();
}

// A scratch folder of this process, in memory when /dev/shm is there; it also serves as
// the program folder (with its "pumps" folder) for the procedures that build their paths.
inline const QString &scratchFolder()
{
    static const QString folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/quenlo-fuzz-XXXXXX";
        char *made = mkdtemp(pattern.data());
        if (!made)
            std::abort();
        std::snprintf(g_scratch, sizeof g_scratch, "%s", made);
        std::atexit(removeScratch);
        const QString f = QString::fromLocal8Bit(made);
        QDir().mkpath(f + QStringLiteral("/pumps"));
        quenlo::setProgramFolder(f);
        // QUENLO_FUZZ_CODEPAGE reads and writes in another code page (1251, 932, ...).
        if (const char *codePage = std::getenv("QUENLO_FUZZ_CODEPAGE"); codePage && *codePage)
            if (!quenlo::setTextCodePage(std::atoi(codePage)))
                std::abort();
        return f;
    }();
    return folder;
}

inline QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = scratchFolder() + u'/' + name;
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

// Stops the run with a clear report when a property of the readers does not hold.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                             \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// What a design file reader read is written back, and the written file reads again to the
// same lines; a failed read says why. lines(value) are the lines the value writes.
template <class Loaded, class Load, class Save, class Lines>
void checkWriteBack(const Loaded &loaded, const QString &againName, const Load &load, const Save &save,
                    const Lines &lines)
{
    if (!loaded.ok()) {
        FUZZ_CHECK(!loaded.outcome.message.isEmpty());
        return;
    }
    const QStringList once = lines(*loaded.value);
    const QString again = scratchFolder() + u'/' + againName;
    const auto saved = save(again, *loaded.value);
    if (!saved.ok())
        std::fprintf(stderr, "write-back refused: %s\n", qPrintable(saved.message));
    FUZZ_CHECK(saved.ok());
    const auto reread = load(again);
    if (!reread.ok())
        std::fprintf(stderr, "re-read refused: %s\n", qPrintable(reread.outcome.message));
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(lines(*reread.value) == once);
}

} // namespace fuzz
