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

// Windows locale ids of the POSIX locales: those with a localisation build, the other
// territories of their languages (they bind their language's build), and the few others
// whose fonts matter. The first entry of an id is its name (localeNameForId).
constexpr LocaleEntry kLocales[] = {
    {"en_US", 0x409},  {"hu_HU", 0x40E},  {"lv_LV", 0x426},  {"el_GR", 0x408},  {"is_IS", 0x40F},  {"nl_NL", 0x413},
    {"et_EE", 0x425},  {"en_IE", 0x1809}, {"fr_CA", 0xC0C},  {"es_ES", 0xC0A},  {"fr_FR", 0x40C},  {"en_GB", 0x809},
    {"nl_BE", 0x813},  {"de_DE", 0x407},  {"ko_KR", 0x412},  {"de_AT", 0xC07},  {"es_CL", 0x340A}, {"tr_TR", 0x41F},
    {"bg_BG", 0x402},  {"ur_PK", 0x420},  {"pt_PT", 0x816},  {"es_MX", 0x80A},  {"fr_CH", 0x100C}, {"de_CH", 0x807},
    {"it_IT", 0x410},  {"en_AU", 0xC09},  {"pt_BR", 0x416},  {"ro_RO", 0x418},  {"ru_RU", 0x419},  {"sv_SE", 0x41D},
    {"ar_KW", 0x3401}, {"ar_EG", 0xC01},  {"ar_LB", 0x3001}, {"ar_AE", 0x3801}, {"ur_IN", 0x820},  {"ja_JP", 0x411},
    {"zh_CN", 0x804},  {"zh_TW", 0x404},
    // Territories without a build of their own.
    {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"en_SG", 0x4809},
    {"es_GT", 0x100A}, {"es_CR", 0x140A}, {"es_PA", 0x180A}, {"es_DO", 0x1C0A}, {"es_VE", 0x200A},
    {"es_CO", 0x240A}, {"es_PE", 0x280A}, {"es_AR", 0x2C0A}, {"es_EC", 0x300A}, {"es_UY", 0x380A},
    {"es_PY", 0x3C0A}, {"es_BO", 0x400A}, {"es_SV", 0x440A}, {"es_HN", 0x480A}, {"es_NI", 0x4C0A},
    {"es_PR", 0x500A}, {"es_US", 0x540A}, {"fr_BE", 0x80C},  {"fr_LU", 0x140C}, {"fr_MC", 0x180C},
    {"de_LU", 0x1007}, {"de_LI", 0x1407}, {"it_CH", 0x810},  {"ro_MD", 0x818},  {"ru_MD", 0x819},
    {"sv_FI", 0x81D},  {"ar_SA", 0x401},  {"ar_IQ", 0x801},  {"ar_LY", 0x1001}, {"ar_DZ", 0x1401},
    {"ar_MA", 0x1801}, {"ar_TN", 0x1C01}, {"ar_OM", 0x2001}, {"ar_YE", 0x2401}, {"ar_SY", 0x2801},
    {"ar_JO", 0x2C01}, {"ar_BH", 0x3C01}, {"ar_QA", 0x4001},
    {"C", 0x409},      {"POSIX", 0x409},
};

struct LanguageBuild
{
    int language; // the low ten bits of a locale id
    int build;    // the locale id of the build that language binds
};

// The build each language with several locale ids binds for a locale without its own:
// the translated build where there is one, else that of the language's main territory.
constexpr std::array<LanguageBuild, 10> kLanguageBuilds = {{
    {0x01, 0xC01}, // Arabic: Egypt (no Saudi build)
    {0x07, 0x407}, // German
    {0x09, 0x409}, // English
    {0x0A, 0xC0A}, // Spanish: the translated build (international sort)
    {0x0C, 0x40C}, // French
    {0x10, 0x410}, // Italian
    {0x13, 0x413}, // Dutch
    {0x16, 0x416}, // Portuguese
    {0x18, 0x418}, // Romanian
    {0x19, 0x419}, // Russian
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

QString localeNameForId(int id)
{
    for (const auto &e : kLocales)
        if (e.id == id)
            return QLatin1String(e.name);
    return QString();
}

int languageBuildId(int localeId)
{
    constexpr int kLanguageBits = 0x3FF;
    for (const auto &e : kLanguageBuilds)
        if (localeId > 0 && (localeId & kLanguageBits) == e.language)
            return e.build;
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
