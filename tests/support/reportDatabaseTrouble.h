#pragma once
// The ways a report database can stand in a print's way, made on a program folder's
// Data/qnv.db after a print has opened it, and undone when the object goes (even when a
// test stops half way, so that no immutable file outlives it).

#include "tests/support/fileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <unistd.h>

namespace quenlo::test {

enum class DatabaseTrouble {
    DamagedWhileRunning, // its header overwritten after the program opened it
    ForeignTables,       // a sound SQLite file whose "Zone Table" lacks the report's columns
    ReadOnly,            // immutable (root) or without write permission (anyone else)
    FolderInItsPlace,
    LockedForWriting,    // another connection in the middle of a fill (a write transaction)
    LockedExclusively,   // another connection committing a big fill (no reader gets in)
    ReadByAnother,       // another connection reading it, so that a fill cannot commit
};

struct DatabaseTroubleCase
{
    DatabaseTrouble trouble;
    const char *name;
    const char *told; // words the one notice holds
    bool keptAside;   // the file is moved aside and a new one made; else the folder is left as it was
    bool readerTold;  // a print that only reads the file (a design report) is told too
};

inline const DatabaseTroubleCase kDatabaseTroubles[] = {
    {DatabaseTrouble::DamagedWhileRunning, "damaged while the program runs", "was damaged", true, true},
    {DatabaseTrouble::ForeignTables, "foreign tables", "does not hold the tables and columns", true, true},
    {DatabaseTrouble::ReadOnly, "read only", "read only", false, false},
    {DatabaseTrouble::FolderInItsPlace, "a folder in its place", "a folder stands in its place", false, true},
    {DatabaseTrouble::LockedForWriting, "locked by another connection's fill", "another program is using it", false,
     false},
    {DatabaseTrouble::LockedExclusively, "locked exclusively by another connection", "another program is using it",
     false, true},
    {DatabaseTrouble::ReadByAnother, "read by another connection while the print commits",
     "another program is using it", false, false},
};

// Every file and folder under dir with the bytes of each file: what "the folder is left as
// it was" compares.
inline QMap<QString, QByteArray> folderSnapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<folder>") : fileBytes(path));
    }
    return files;
}

// The files a damaged or foreign report database was kept as.
inline QStringList keptCopies(const QString &dataFolder)
{
    return QDir(dataFolder).entryList({QStringLiteral("qnv-damaged-*")}, QDir::Files);
}

class ReportDatabaseTrouble
{
public:
    ReportDatabaseTrouble(DatabaseTrouble trouble, QString path)
        : m_trouble(trouble)
        , m_path(std::move(path))
    { }
    ~ReportDatabaseTrouble() { undo(); }
    ReportDatabaseTrouble(const ReportDatabaseTrouble &) = delete;
    ReportDatabaseTrouble &operator=(const ReportDatabaseTrouble &) = delete;

    // Sets the trouble up on the file; false with the reason when this machine cannot.
    bool make(QString &cannot)
    {
        switch (m_trouble) {
        case DatabaseTrouble::DamagedWhileRunning: {
            QFile f(m_path);
            if (!f.open(QIODevice::ReadWrite))
                return fail(cannot, "the database cannot be opened to damage it");
            f.write(QByteArray(100, '\x5a')); // the header, magic text and page size included
            f.close();
            m_bytes = fileBytes(m_path);
            return true;
        }
        case DatabaseTrouble::ForeignTables: {
            QFile::remove(m_path);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
                db.setDatabaseName(m_path);
                QSqlQuery q(db);
                if (!db.open() || !q.exec(QStringLiteral("CREATE TABLE \"Zone Table\" (\"Name\" TEXT, \"Area\" REAL)"))
                    || !q.exec(QStringLiteral("INSERT INTO \"Zone Table\" VALUES ('Lobby', 120.5)")))
                    return fail(cannot, "the foreign database cannot be made");
                db.close();
            }
            QSqlDatabase::removeDatabase(kOther);
            m_bytes = fileBytes(m_path);
            return true;
        }
        case DatabaseTrouble::ReadOnly: {
            // File permissions do not bind root; the immutable flag does, where the file
            // system has it.
            if (geteuid() == 0) {
                if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) != 0)
                    return fail(cannot, "chattr +i does not work here");
                m_immutable = true;
            } else {
                QFile::setPermissions(m_path, QFileDevice::ReadOwner);
                m_readOnly = true;
            }
            QFile probe(m_path);
            if (probe.open(QIODevice::Append))
                return fail(cannot, "the file stays writable");
            return true;
        }
        case DatabaseTrouble::FolderInItsPlace:
            QFile::remove(m_path);
            if (!QDir().mkpath(m_path) || !QFile(m_path + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly))
                return fail(cannot, "the folder cannot be made");
            return true;
        case DatabaseTrouble::LockedForWriting:
        case DatabaseTrouble::LockedExclusively:
        case DatabaseTrouble::ReadByAnother: {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
            db.setDatabaseName(m_path);
            m_locked = true;
            QSqlQuery q(db);
            const QString begin = m_trouble == DatabaseTrouble::LockedExclusively ? QStringLiteral("BEGIN EXCLUSIVE")
                : m_trouble == DatabaseTrouble::LockedForWriting                  ? QStringLiteral("BEGIN IMMEDIATE")
                                                                                  : QStringLiteral("BEGIN");
            const QString work = m_trouble == DatabaseTrouble::ReadByAnother
                ? QStringLiteral("SELECT COUNT(*) FROM \"Zone Table\"")
                : QStringLiteral("DELETE FROM \"Zone Table\"");
            if (!db.open() || !q.exec(begin) || !q.exec(work))
                return fail(cannot, "the other connection cannot take the lock");
            q.finish(); // a read transaction holds its lock until it ends, not only while a row is read
            return true;
        }
        }
        return false;
    }

    // The damaged or foreign file's bytes as the trouble left them.
    const QByteArray &bytes() const { return m_bytes; }

    // Gives the file back as a print can use it: unlocked, writable, the folder gone.
    void undo()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        if (m_readOnly)
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_immutable = m_readOnly = false;
        if (m_locked) {
            {
                QSqlDatabase db = QSqlDatabase::database(kOther, false);
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            QSqlDatabase::removeDatabase(kOther);
            m_locked = false;
        }
        if (m_trouble == DatabaseTrouble::FolderInItsPlace && QFileInfo(m_path).isDir())
            QDir(m_path).removeRecursively();
    }

private:
    static bool fail(QString &cannot, const char *why)
    {
        cannot = QString::fromLatin1(why);
        return false;
    }

    static constexpr const char *kOther = "another program";
    DatabaseTrouble m_trouble;
    QString m_path;
    QByteArray m_bytes;
    bool m_immutable = false;
    bool m_readOnly = false;
    bool m_locked = false;
};

} // namespace quenlo::test
