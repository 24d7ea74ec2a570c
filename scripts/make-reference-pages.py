#!/usr/bin/env python3
"""Writes the reference pages of data/HelpFiles (unit conversions; fluid, pipe and soil
property tables, each in English and metric units) from the tables below.

Run from the repository root after changing a table: python3 scripts/make-reference-pages.py
The pipe sizes must stay equal to the borehole window's pipe table (design/borehole/bhInputs.cpp).
"""
import math
import os

DATA = os.path.join(os.path.dirname(__file__), "..", "data")
FOLDERS = ["HelpFiles"]

# ------------------------------------------------------------------ page frame

def page(title, body):
    html = f"""<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
</head>
<body>
<h1>{title}</h1>
{body}
</body>
</html>
"""
    return html.encode("ascii", "xmlcharrefreplace").decode("ascii")


def table(header, rows, caption=None):
    out = ['<table border="1" cellspacing="0" cellpadding="4">']
    if caption:
        out.append(f"<caption><b>{caption}</b></caption>")
    out.append("<tr>" + "".join(f'<th bgcolor="#e0e0e0">{h}</th>' for h in header) + "</tr>")
    for r in rows:
        cells = []
        for i, c in enumerate(r):
            align = "left" if i == 0 else "right"
            cells.append(f'<td align="{align}">{c}</td>')
        out.append("<tr>" + "".join(cells) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def note(text):
    return f'<p><small>{text}</small></p>'


def fmt(v, decimals):
    if v is None:
        return "&mdash;"
    s = f"{v:.{decimals}f}"
    return s.replace("-", "&minus;")


def write(name, html):
    for folder in FOLDERS:
        out = os.path.join(DATA, folder)
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, name + ".html"), "w", encoding="ascii", newline="\n") as f:
            f.write(html)

# ------------------------------------------------------------------ unit conversions

CONVERSIONS = [
    ("Length", [
        ("1 ft", "0.3048 m"), ("1 in", "25.4 mm"), ("1 mile", "1.609344 km"), ("1 m", "3.280840 ft")]),
    ("Area", [
        ("1 ft&sup2;", "0.09290304 m&sup2;"), ("1 acre", "4046.856 m&sup2;"), ("1 m&sup2;", "10.76391 ft&sup2;")]),
    ("Volume", [
        ("1 US gal", "3.785412 L"), ("1 ft&sup3;", "28.31685 L"), ("1 ft&sup3;", "7.480519 US gal"),
        ("1 m&sup3;", "264.1721 US gal")]),
    ("Flow rate", [
        ("1 gpm", "3.785412 L/min"), ("1 gpm", "0.06309020 L/s"), ("1 gpm", "0.2271247 m&sup3;/h"),
        ("1 gpm per ton", "0.01793912 L/s per kW")]),
    ("Pressure and pump head", [
        ("1 ft of water (head)", "0.3048 m of water"), ("1 ft of water", "2.98898 kPa"),
        ("1 psi", "6.894757 kPa"), ("1 psi", "2.3067 ft of water"), ("1 bar", "100 kPa")]),
    ("Heat rate and power", [
        ("1 Btu/h", "0.2930711 W"), ("1 kBtu/h (MBtu/h)", "0.2930711 kW"), ("1 ton of refrigeration", "12 000 Btu/h"),
        ("1 ton of refrigeration", "3.516853 kW"), ("1 hp", "0.7456999 kW"), ("1 kW", "3412.142 Btu/h")]),
    ("Energy", [
        ("1 kBtu (MBtu)", "0.2930711 kWh"), ("1 therm", "29.30711 kWh"), ("1 kWh", "3412.142 Btu"),
        ("1 kWh", "3.6 MJ")]),
    ("Temperature", [
        ("&deg;C", "(&deg;F &minus; 32) / 1.8"), ("&deg;F", "1.8 &times; &deg;C + 32"),
        ("a difference of 1 &deg;F", "0.5556 K"), ("K", "&deg;C + 273.15")]),
    ("Thermal conductivity", [
        ("1 Btu/(h&middot;ft&middot;&deg;F)", "1.730735 W/(m&middot;K)"),
        ("1 W/(m&middot;K)", "0.5777892 Btu/(h&middot;ft&middot;&deg;F)")]),
    ("Thermal resistance per length", [
        ("1 h&middot;ft&middot;&deg;F/Btu", "0.5777892 m&middot;K/W")]),
    ("Specific heat", [
        ("1 Btu/(lb&middot;&deg;F)", "4.1868 kJ/(kg&middot;K)")]),
    ("Density", [
        ("1 lb/ft&sup3;", "16.01846 kg/m&sup3;"), ("1 lb/US gal", "119.8264 kg/m&sup3;")]),
    ("Volumetric heat capacity", [
        ("1 Btu/(ft&sup3;&middot;&deg;F)", "67.0661 kJ/(m&sup3;&middot;K)")]),
    ("Thermal diffusivity", [
        ("1 ft&sup2;/day", "0.09290304 m&sup2;/day"), ("1 ft&sup2;/day", "1.075267 &times; 10<sup>&minus;6</sup> m&sup2;/s"),
        ("1 m&sup2;/day", "10.76391 ft&sup2;/day")]),
    ("Heat transfer coefficient", [
        ("1 Btu/(h&middot;ft&sup2;&middot;&deg;F)", "5.678263 W/(m&sup2;&middot;K)")]),
    ("Viscosity", [
        ("1 cP", "1 mPa&middot;s"), ("1 cP", "2.419088 lb/(ft&middot;h)"), ("1 cSt", "1 mm&sup2;/s"),
        ("1 cSt", "0.03875008 ft&sup2;/h")]),
    ("Heat exchanger length per capacity", [
        ("1 ft/ton", "0.08666670 m/kW"), ("1 m/kW", "11.53845 ft/ton")]),
    ("Efficiency", [
        ("EER in Btu/(W&middot;h)", "COP &times; 3.412"), ("COP", "EER / 3.412"),
        ("kW per ton", "3.516853 / COP")]),
]


def conversion_page():
    parts = ["<p>Factors between the English and the metric (SI) units used in ground heat exchanger design. "
             "Multiply a value in the left-hand unit by the factor to get the right-hand unit.</p>"]
    for group, rows in CONVERSIONS:
        parts.append(f"<h2>{group}</h2>")
        parts.append(table(["English unit", "equals"], rows))
    parts.append(note("Factors from the international foot (0.3048 m), the US gallon (231 in&sup3;), the "
                      "International Table Btu (1055.056 J) and the mechanical horsepower (550 ft&middot;lbf/s); "
                      "one foot of water head is taken at 4 &deg;C. The program itself converts heat rates with "
                      "0.2931, pump power with 0.74571 and specific heat with 4.186, which agree with these "
                      "factors to the figures it shows."))
    return page("Unit Conversion Table", "\n".join(parts))

# ------------------------------------------------------------------ fluids

# Pure water: T (C), density kg/m3, specific heat kJ/(kg K), viscosity mPa s, conductivity W/(m K).
WATER = [
    (0, 999.8, 4.218, 1.792, 0.561), (5, 1000.0, 4.202, 1.519, 0.571), (10, 999.7, 4.192, 1.306, 0.580),
    (15, 999.1, 4.186, 1.138, 0.589), (20, 998.2, 4.182, 1.002, 0.598), (25, 997.0, 4.180, 0.890, 0.607),
    (30, 995.7, 4.178, 0.797, 0.615), (35, 994.0, 4.178, 0.719, 0.623), (40, 992.2, 4.179, 0.653, 0.631),
]


def water_at(t):
    if t < 0 or t > 40:
        return None
    for a, b in zip(WATER, WATER[1:]):
        if a[0] <= t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0])
            lin = lambda i: a[i] + f * (b[i] - a[i])
            mu = math.exp(math.log(a[3]) + f * (math.log(b[3]) - math.log(a[3])))
            return (lin(1), lin(2), mu, lin(4))
    return None


# Mixtures by mass: name, % by mass, freezing point C, then at 20 C: density, d density/dT,
# specific heat, d cp/dT, viscosity, viscosity activation B (K), conductivity, d k/dT.
MIXTURES = [
    ("Propylene glycol", 20, -7.1, 1015, -0.35, 3.93, 0.0025, 2.0, 2900, 0.500, 0.0009),
    ("Propylene glycol", 30, -12.7, 1025, -0.40, 3.80, 0.0030, 2.9, 3100, 0.450, 0.0007),
    ("Ethylene glycol", 20, -7.9, 1026, -0.35, 3.85, 0.0020, 1.7, 2600, 0.520, 0.0009),
    ("Ethylene glycol", 30, -14.8, 1040, -0.40, 3.67, 0.0025, 2.2, 2750, 0.480, 0.0008),
    ("Methanol", 15, -10.5, 974, -0.25, 4.10, 0.0010, 1.5, 2600, 0.515, 0.0010),
    ("Methanol", 20, -15.0, 967, -0.30, 4.02, 0.0010, 1.6, 2700, 0.490, 0.0010),
    ("Ethanol", 15, -6.8, 976, -0.25, 4.20, 0.0010, 1.9, 3100, 0.500, 0.0010),
    ("Ethanol", 20, -10.5, 969, -0.30, 4.12, 0.0010, 2.2, 3300, 0.470, 0.0010),
    ("Sodium chloride", 20, -16.5, 1148, -0.40, 3.33, 0.0015, 1.9, 2400, 0.565, 0.0012),
    ("Calcium chloride", 20, -18.6, 1178, -0.40, 3.05, 0.0015, 2.0, 2500, 0.550, 0.0012),
]


def mixture_at(m, t):
    _, _, tf, rho, drho, cp, dcp, mu, b, k, dk = m
    if t < tf + 1.0 or t > 40:
        return None
    dt = t - 20.0
    viscosity = mu * math.exp(b * (1.0 / (t + 273.15) - 1.0 / 293.15))
    return (rho + drho * dt, cp + dcp * dt, viscosity, k + dk * dt)


def f_to_c(f):
    return (f - 32.0) / 1.8


def fluid_page(metric):
    if metric:
        temps = [-15, -10, -5, 0, 5, 10, 20, 30, 40]
        to_c = lambda t: float(t)
        tunit = "&deg;C"
        heads = ["Temperature, &deg;C", "Density, kg/m&sup3;", "Specific heat, kJ/(kg&middot;K)",
                 "Viscosity, mPa&middot;s", "Thermal conductivity, W/(m&middot;K)"]
        conv = lambda p: (fmt(p[0], 1), fmt(p[1], 3), fmt(p[2], 2), fmt(p[3], 3))
        freeze = lambda c: fmt(c, 1) + " &deg;C"
    else:
        temps = [5, 15, 25, 32, 40, 50, 60, 70, 85, 100]
        to_c = f_to_c
        tunit = "&deg;F"
        heads = ["Temperature, &deg;F", "Density, lb/ft&sup3;", "Specific heat, Btu/(lb&middot;&deg;F)",
                 "Viscosity, cP", "Thermal conductivity, Btu/(h&middot;ft&middot;&deg;F)"]
        conv = lambda p: (fmt(p[0] / 16.01846, 2), fmt(p[1] / 4.1868, 3), fmt(p[2], 2),
                          fmt(p[3] * 0.5777892, 3))
        freeze = lambda c: fmt(1.8 * c + 32, 0) + " &deg;F"

    parts = ["<p>Properties of water and of the usual antifreeze solutions of closed ground loops over the "
             "temperatures a loop sees. Concentrations are by mass. A dash marks a temperature at or "
             "within about 1 K (2 &deg;F) of the solution's freezing point.</p>",
             "<h2>Freezing points</h2>"]
    rows = [("Water", "0", freeze(0.0))]
    for m in MIXTURES:
        rows.append((m[0], str(m[1]), freeze(m[2])))
    parts.append(table(["Fluid", "% by mass", "Freezing point"], rows))

    def block(title, at):
        out = [f"<h2>{title}</h2>"]
        body = []
        for t in temps:
            p = at(to_c(t))
            if p is None and to_c(t) < 0 and title == "Water":
                continue
            body.append((fmt(t, 0),) + (conv(p) if p else ("&mdash;",) * 4))
        out.append(table(heads, body))
        return "\n".join(out)

    parts.append(block("Water", water_at))
    for m in MIXTURES:
        parts.append(block(f"{m[0]}, {m[1]} % by mass", lambda t, m=m: mixture_at(m, t)))
    parts.append(note(
        "Basis: pure water from the standard steam-table (IAPWS) values. For the solutions, the freezing "
        "points and the properties at 20 &deg;C are rounded handbook values for aqueous solutions; the other "
        "temperatures follow from typical temperature coefficients of each solution (viscosity by an "
        "exponential law in absolute temperature). Expect the densities within about 0.5 %, specific heats and "
        "conductivities within about 5 % and viscosities within about 15 %. Commercial antifreezes contain "
        "inhibitors and may differ: use the supplier's data for a final design."))
    title = "Fluid Property Tables (Metric Units)" if metric else "Fluid Property Tables"
    return page(title, "\n".join(parts))

# ------------------------------------------------------------------ pipes

# The borehole window's pipe table: outer diameter by size, inner diameter by size and type.
PIPE_SIZES = ["3/4", "1", "1 1/4", "1 1/2"]
PIPE_OUTER = [1.05, 1.315, 1.66, 1.9]
PIPE_TYPES = ["SDR 9", "SDR 11", "SDR 17", "SCH 40", "SCH 80"]
PIPE_INNER = [
    [0.82, 0.86, 0.93, 0.824, 0.742],
    [1.02, 1.08, 1.16, 1.049, 0.957],
    [1.29, 1.36, 1.46, 1.38, 1.278],
    [1.48, 1.55, 1.68, 1.61, 1.5],
]

# Header and larger sizes, iron pipe size outer diameters (in).
LARGE_SIZES = [("2", 2.375), ("3", 3.5), ("4", 4.5), ("6", 6.625), ("8", 8.625)]
SDRS = [9, 11, 13.5, 17]


def plain(v):
    """A diameter as the table holds it: up to three decimals, no trailing zeros past two."""
    s = f"{v:.3f}".rstrip("0")
    if len(s.split(".")[1]) < 2:
        s = f"{v:.2f}"
    return s


def pipe_page(metric):
    mm = lambda inch: f"{inch * 25.4:.1f}"
    d = mm if metric else plain
    unit = "mm" if metric else "in"
    parts = ["<p>Polyethylene (HDPE) pipe for ground loops, by nominal size (iron pipe size) and dimension "
             "ratio (SDR = outer diameter / minimum wall). The first table holds the sizes the borehole design "
             "window offers, with the diameters it uses.</p>",
             "<h2>U-tube pipe sizes</h2>"]
    rows = []
    for i, size in enumerate(PIPE_SIZES):
        rows.append((f"{size} in", d(PIPE_OUTER[i])) + tuple(d(x) for x in PIPE_INNER[i]))
    parts.append(table(["Nominal size", f"Outer diameter, {unit}"] +
                       [f"Inner diameter {t}, {unit}" for t in PIPE_TYPES], rows))

    parts.append("<h2>Inner diameters of other dimension ratios and header sizes</h2>")
    rows = []
    for size, od in list(zip(PIPE_SIZES, PIPE_OUTER)) + LARGE_SIZES:
        cells = [f"{size} in", d(od)]
        for sdr in SDRS:
            wall = max(od / sdr, 0.062)
            cells.append(d(round(od - 2 * wall, 2)))
        rows.append(tuple(cells))
    parts.append(table(["Nominal size", f"Outer diameter, {unit}"] +
                       [f"Inner diameter SDR {s:g}, {unit}" for s in SDRS], rows))

    parts.append("<h2>Pressure rating and thermal properties</h2>")
    if metric:
        rating = lambda sdr: f"{2 * 800 / (sdr - 1) * 6.894757 / 100:.1f} bar"
        k = "0.39 W/(m&middot;K)"
    else:
        rating = lambda sdr: f"{2 * 800 / (sdr - 1):.0f} psi"
        k = "0.225 Btu/(h&middot;ft&middot;&deg;F)"
    rows = [(f"SDR {s:g}", rating(s)) for s in SDRS]
    parts.append(table(["Dimension ratio", "Pressure rating at 23 &deg;C (73 &deg;F), PE 3408"], rows))
    parts.append(f"<p>Thermal conductivity of high-density polyethylene: {k}.</p>")
    parts.append(note(
        "Basis: outer diameters of iron pipe sizes; inner diameters of the SDR pipes are the outer diameter "
        "less two minimum walls (outer diameter / SDR, at least 0.062 in), rounded to 0.01 in; SCH 40 and "
        "SCH 80 inner diameters are those of the schedule. Pressure ratings from the hydrostatic design "
        "stress of PE 3408 (800 psi): 2 &times; 800 / (SDR &minus; 1)." +
        (" Millimetres are the inch figures &times; 25.4, as the design windows show them." if metric else "")))
    title = "Pipe Property Tables (Metric Units)" if metric else "Pipe Property Tables"
    return page(title, "\n".join(parts))

# ------------------------------------------------------------------ soils and rocks

# name, conductivity low, high (Btu/(h ft F)), diffusivity low, high (ft2/day), dry density (lb/ft3)
ROCKS = [
    ("Igneous rocks", [
        ("Granite (10 % quartz)", 1.3, 2.1, 0.9, 1.4, 165),
        ("Granite (25 % quartz)", 1.5, 2.4, 1.0, 1.6, 165),
        ("Diorite", 1.2, 1.9, 0.8, 1.1, 180),
        ("Gabbro", 1.0, 1.6, 0.6, 0.9, 185),
        ("Basalt", 1.2, 1.6, 0.6, 0.8, 180),
        ("Andesite", 0.9, 1.6, 0.6, 0.9, 165),
    ]),
    ("Metamorphic rocks", [
        ("Gneiss", 1.3, 2.0, 0.8, 1.4, 175),
        ("Marble", 1.2, 3.2, 0.8, 1.6, 170),
        ("Quartzite", 3.0, 4.0, 1.4, 2.2, 165),
        ("Schist", 1.4, 2.6, 0.8, 1.3, 170),
        ("Slate", 0.9, 1.5, 0.5, 0.9, 170),
    ]),
    ("Sedimentary rocks", [
        ("Limestone", 1.4, 2.2, 0.9, 1.4, 165),
        ("Dolomite", 1.6, 3.6, 0.9, 1.4, 170),
        ("Sandstone", 1.2, 2.0, 0.7, 1.2, 160),
        ("Shale, wet", 0.8, 1.4, 0.7, 0.9, 160),
        ("Shale, dry", 0.6, 1.2, 0.6, 0.8, 145),
        ("Claystone, siltstone", 0.6, 1.3, 0.6, 0.9, 150),
    ]),
    ("Soils (moisture by mass)", [
        ("Heavy clay, 15 % water", 0.8, 1.1, 0.45, 0.65, 120),
        ("Heavy clay, 5 % water", 0.6, 0.8, 0.5, 0.65, 120),
        ("Light clay, 15 % water", 0.4, 0.9, 0.35, 0.5, 80),
        ("Light clay, 5 % water", 0.3, 0.6, 0.35, 0.6, 80),
        ("Heavy sand, 15 % water", 1.6, 2.2, 0.9, 1.2, 120),
        ("Heavy sand, 5 % water", 1.2, 1.9, 1.0, 1.3, 120),
        ("Light sand, 15 % water", 0.6, 1.2, 0.4, 0.9, 80),
        ("Light sand, 5 % water", 0.5, 1.1, 0.5, 1.0, 80),
        ("Silt, saturated", 0.8, 1.2, 0.5, 0.8, 110),
        ("Gravel, saturated", 1.0, 1.5, 0.6, 0.9, 125),
    ]),
]

# name, conductivity low, high (Btu/(h ft F))
GROUTS = [
    ("Bentonite grout, 20 % solids", 0.42, 0.42),
    ("Bentonite grout, 30 % solids", 0.43, 0.43),
    ("Neat cement", 0.40, 0.45),
    ("Bentonite with quartz sand (thermally enhanced)", 0.85, 1.2),
    ("Cement with quartz sand (thermally enhanced)", 0.9, 1.4),
    ("Concrete", 0.9, 1.4),
    ("Water (for comparison)", 0.35, 0.35),
    ("Ice (for comparison)", 1.3, 1.3),
]


def soil_page(metric):
    if metric:
        k = lambda v: f"{v * 1.730735:.2f}"
        a = lambda v: f"{v * 0.09290304:.3f}"
        rho = lambda v: f"{v * 16.01846:.0f}"
        ku, au, ru = "W/(m&middot;K)", "m&sup2;/day", "kg/m&sup3;"
    else:
        k = lambda v: f"{v:.2f}"
        a = lambda v: f"{v:.2f}"
        rho = lambda v: f"{v:.0f}"
        ku, au, ru = "Btu/(h&middot;ft&middot;&deg;F)", "ft&sup2;/day", "lb/ft&sup3;"
    span = lambda f, lo, hi: f(lo) if lo == hi else f"{f(lo)} &ndash; {f(hi)}"
    parts = ["<p>Typical thermal conductivity and thermal diffusivity of rocks and soils, for the soil inputs of "
             "the design windows. The ranges are wide: a thermal response test on the site gives the "
             "conductivity of the ground actually drilled. The diffusivity calculator (Tools menu) works out "
             "the diffusivity from conductivity, dry specific heat, dry density and moisture.</p>"]
    for group, rows in ROCKS:
        parts.append(f"<h2>{group}</h2>")
        body = [(n, span(k, klo, khi), span(a, alo, ahi), rho(r)) for n, klo, khi, alo, ahi, r in rows]
        parts.append(table(["Material", f"Thermal conductivity, {ku}", f"Thermal diffusivity, {au}",
                            f"Dry density, {ru}"], body))
    parts.append("<h2>Grouts and backfills</h2>")
    parts.append(table(["Material", f"Thermal conductivity, {ku}"],
                       [(n, span(k, lo, hi)) for n, lo, hi in GROUTS]))
    parts.append("<h2>Dry specific heat</h2>")
    cp = (lambda v: f"{v * 4.1868:.2f} kJ/(kg&middot;K)") if metric else (lambda v: f"{v:.2f} Btu/(lb&middot;&deg;F)")
    parts.append(table(["Material", "Specific heat, dry"],
                       [("Most rocks", cp(0.20)), ("Sand, gravel", cp(0.19)), ("Clay, silt", cp(0.21)),
                        ("Water (for comparison)", cp(1.0))]))
    parts.append(note(
        "Basis: rounded ranges of the published ground-source heat pump design handbooks for rocks, soils and "
        "grouts; diffusivity = conductivity / (density &times; specific heat)." +
        (" Metric figures are the English ones converted with 1.730735 W/(m&middot;K) per "
         "Btu/(h&middot;ft&middot;&deg;F) and 0.09290304 m&sup2; per ft&sup2;." if metric else "")))
    title = "Soil and Rock Thermal Property Tables (Metric Units)" if metric else "Soil and Rock Thermal Property Tables"
    return page(title, "\n".join(parts))


def main():
    write("ConversionTable", conversion_page())
    for metric in (False, True):
        suffix = "Metric" if metric else ""
        write("FluidTables" + suffix, fluid_page(metric))
        write("PipeTables" + suffix, pipe_page(metric))
        write("SoilTables" + suffix, soil_page(metric))


if __name__ == "__main__":
    main()
