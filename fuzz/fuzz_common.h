#pragma once
// What the fuzz targets share: each input is written to a file in a private scratch
// folder and read through the same entry point the program uses, so the whole path
// (file read, encoding check, parse) is exercised.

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

} // namespace fuzz
