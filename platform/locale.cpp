#include "platform/locale.h"

#include <QtGlobal>
#include <array>

namespace quenlo {

namespace {
struct LocaleEntry
{
    const char *name; // language_TERRITORY, or a bare language
    int id;
};

// Locales with a localisation build, plus the few others whose fonts matter.
constexpr std::array<LocaleEntry, 40> kLocales = {{
    {"en_US", 0x409},  {"hu_HU", 0x40E},  {"lv_LV", 0x426},  {"el_GR", 0x408},  {"is_IS", 0x40F},  {"nl_NL", 0x413},
    {"et_EE", 0x425},  {"en_IE", 0x1809}, {"fr_CA", 0xC0C},  {"es_ES", 0xC0A},  {"fr_FR", 0x40C},  {"en_GB", 0x809},
    {"nl_BE", 0x813},  {"de_DE", 0x407},  {"ko_KR", 0x412},  {"de_AT", 0xC07},  {"es_CL", 0x340A}, {"tr_TR", 0x41F},
    {"bg_BG", 0x402},  {"ur_PK", 0x420},  {"pt_PT", 0x816},  {"es_MX", 0x80A},  {"fr_CH", 0x100C}, {"de_CH", 0x807},
    {"it_IT", 0x410},  {"en_AU", 0xC09},  {"pt_BR", 0x416},  {"ro_RO", 0x418},  {"ru_RU", 0x419},  {"sv_SE", 0x41D},
    {"ar_KW", 0x3401}, {"ar_EG", 0xC01},  {"ar_LB", 0x3001}, {"ar_AE", 0x3801}, {"ur_IN", 0x820},  {"ja_JP", 0x411},
    {"zh_CN", 0x804},  {"zh_TW", 0x404},  {"C", 0x409},      {"POSIX", 0x409},
}};
} // namespace

int localeIdForName(const QString &posixName)
{
    QString n = posixName;
    // Strip ".codeset" and "@modifier".
    const qsizetype dot = n.indexOf(u'.');
    if (dot >= 0)
        n.truncate(dot);
    const qsizetype at = n.indexOf(u'@');
    if (at >= 0)
        n.truncate(at);
    n.replace(u'-', u'_');
    for (const auto &e : kLocales)
        if (n.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.id;
    return 0;
}

int userLocaleId()
{
    const QByteArray forced = qgetenv("QUENLO_LCID");
    if (!forced.isEmpty()) {
        bool ok = false;
        const int id = QString::fromLatin1(forced).trimmed().toInt(&ok, 16);
        return ok ? id : 0;
    }
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(var);
        if (!v.isEmpty())
            return localeIdForName(QString::fromLocal8Bit(v));
    }
    return 0x409;
}

QString localeIdHex(int id) { return QString::number(id, 16).toUpper(); }

} // namespace quenlo
