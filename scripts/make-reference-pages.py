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
    if float(s) == 0:
        s = s.lstrip("-")  # no "-0" for a value that rounds to zero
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
        ("1 gpm per ton", "0.01793939 L/s per kW")]),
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
        ("1 W/(m&middot;K)", "0.5777893 Btu/(h&middot;ft&middot;&deg;F)")]),
    ("Thermal resistance per length", [
        ("1 h&middot;ft&middot;&deg;F/Btu", "0.5777893 m&middot;K/W")]),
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
        ("1 ft/ton", "0.08666840 m/kW"), ("1 m/kW", "11.53823 ft/ton")]),
    ("Efficiency", [
        ("EER in Btu/(W&middot;h)", "COP &times; 3.412"), ("COP", "EER / 3.412"),
        ("kW per ton", "3.516853 / COP")]),
]


# The same factors worked out from the unit definitions; main() checks the table against them.
_FT, _IN, _LB, _G = 0.3048, 0.0254, 0.45359237, 9.80665
_GAL, _BTU = 231 * _IN ** 3, 1055.05585262
_BTUH = _BTU / 3600.0
_TON = 12000 * _BTUH
_FT_WATER = 999.972 * _G * _FT
_PSI = _LB * _G / _IN ** 2
_K = _BTUH / (_FT / 1.8)
EXPECTED = {
    ("1 ft", "m"): _FT, ("1 in", "mm"): 1000 * _IN, ("1 mile", "km"): 5280 * _FT / 1000, ("1 m", "ft"): 1 / _FT,
    ("1 ft&sup2;", "m&sup2;"): _FT ** 2, ("1 acre", "m&sup2;"): 43560 * _FT ** 2, ("1 m&sup2;", "ft&sup2;"): _FT ** -2,
    ("1 US gal", "L"): 1000 * _GAL, ("1 ft&sup3;", "L"): 1000 * _FT ** 3, ("1 ft&sup3;", "US gal"): _FT ** 3 / _GAL,
    ("1 m&sup3;", "US gal"): 1 / _GAL, ("1 gpm", "L/min"): 1000 * _GAL, ("1 gpm", "L/s"): 1000 * _GAL / 60,
    ("1 gpm", "m&sup3;/h"): 60 * _GAL, ("1 gpm per ton", "L/s per kW"): 1000 * _GAL / 60 / (_TON / 1000),
    ("1 ft of water (head)", "m of water"): _FT, ("1 ft of water", "kPa"): _FT_WATER / 1000,
    ("1 psi", "kPa"): _PSI / 1000, ("1 psi", "ft of water"): _PSI / _FT_WATER, ("1 bar", "kPa"): 100,
    ("1 Btu/h", "W"): _BTUH, ("1 kBtu/h (MBtu/h)", "kW"): _BTUH, ("1 ton of refrigeration", "Btu/h"): 12000,
    ("1 ton of refrigeration", "kW"): _TON / 1000, ("1 hp", "kW"): 550 * _FT * _LB * _G / 1000,
    ("1 kW", "Btu/h"): 1000 / _BTUH, ("1 kBtu (MBtu)", "kWh"): _BTU / 3600, ("1 therm", "kWh"): 1e5 * _BTU / 3.6e6,
    ("1 kWh", "Btu"): 3.6e6 / _BTU, ("1 kWh", "MJ"): 3.6,
    ("1 Btu/(h&middot;ft&middot;&deg;F)", "W/(m&middot;K)"): _K,
    ("1 W/(m&middot;K)", "Btu/(h&middot;ft&middot;&deg;F)"): 1 / _K,
    ("1 h&middot;ft&middot;&deg;F/Btu", "m&middot;K/W"): 1 / _K,
    ("1 Btu/(lb&middot;&deg;F)", "kJ/(kg&middot;K)"): _BTU * 1.8 / _LB / 1000,
    ("1 lb/ft&sup3;", "kg/m&sup3;"): _LB / _FT ** 3, ("1 lb/US gal", "kg/m&sup3;"): _LB / _GAL,
    ("1 Btu/(ft&sup3;&middot;&deg;F)", "kJ/(m&sup3;&middot;K)"): _BTU * 1.8 / _FT ** 3 / 1000,
    ("1 ft&sup2;/day", "m&sup2;/day"): _FT ** 2, ("1 m&sup2;/day", "ft&sup2;/day"): _FT ** -2,
    ("1 Btu/(h&middot;ft&sup2;&middot;&deg;F)", "W/(m&sup2;&middot;K)"): _BTUH * 1.8 / _FT ** 2,
    ("1 cP", "mPa&middot;s"): 1, ("1 cP", "lb/(ft&middot;h)"): 1e-3 / (_LB / (_FT * 3600)),
    ("1 cSt", "mm&sup2;/s"): 1, ("1 cSt", "ft&sup2;/h"): 1e-6 / _FT ** 2 * 3600,
    ("1 ft/ton", "m/kW"): _FT / (_TON / 1000), ("1 m/kW", "ft/ton"): (_TON / 1000) / _FT,
}


def check_conversions():
    """Every plain factor of the table agrees with its unit definitions to the figures shown."""
    for _, rows in CONVERSIONS:
        for left, right in rows:
            number, _, unit = right.partition(" ")
            try:
                value = float(number.replace("&minus;", "-"))
            except ValueError:
                continue
            if unit.startswith("000 "):  # "12 000 Btu/h"
                value, unit = value * 1000 + float(unit[:3]), unit[4:]
            expected = EXPECTED.get((left, unit))
            if expected is None:
                continue
            digits = len(number.replace(".", "").lstrip("0"))
            if abs(value - expected) > 0.6 * 10 ** (math.floor(math.log10(abs(expected))) - digits + 1):
                raise SystemExit(f"conversion {left} = {right}: expected {expected:.8g}")


def conversion_page():
    parts = ["<p>Factors between the English and the metric (SI) units used in ground heat exchanger design. "
             "Multiply a value in the left-hand unit by the factor to get the right-hand unit.</p>"]
    for group, rows in CONVERSIONS:
        parts.append(f"<h2>{group}</h2>")
        parts.append(table(["English unit", "equals"], rows))
    parts.append(note("Factors from the international foot (0.3048 m), the US gallon (231 in&sup3;), the "
                      "International Table Btu (1055.056 J), the avoirdupois pound (0.45359237 kg) and the "
                      "mechanical horsepower (550 ft&middot;lbf/s), as tabled by the national standards bodies; "
                      "one foot of water head is taken at 4 &deg;C. The therm is 100 000 International Table Btu; "
                      "the US gas industry's therm is about 0.03 % smaller. The program itself converts heat rates with "
                      "0.2931, pump power with 0.74571 and specific heat with 4.186, which agree with these "
                      "factors to the figures it shows."))
    return page("Unit Conversion Table", "\n".join(parts))

# ------------------------------------------------------------------ fluids

# Pure water at 1 atm (IAPWS formulations): T (C), density kg/m3, specific heat kJ/(kg K), viscosity mPa s,
# conductivity W/(m K).
WATER = [
    (0, 999.8, 4.220, 1.792, 0.561), (5, 1000.0, 4.206, 1.518, 0.571), (10, 999.7, 4.196, 1.306, 0.580),
    (15, 999.1, 4.189, 1.138, 0.589), (20, 998.2, 4.184, 1.002, 0.598), (25, 997.0, 4.182, 0.890, 0.607),
    (30, 995.6, 4.180, 0.797, 0.615), (35, 994.0, 4.180, 0.719, 0.623), (40, 992.2, 4.180, 0.653, 0.631),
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


# Aqueous solutions: the correlations of Melinder, "Properties of Secondary Working Fluids for Indirect
# Systems" (IIR, 2010), which fit his tables of published measurements. Each property is
#   sum c[i][j] * (x - xm)^i * (T - Tm)^j,  x in % by mass, T in C,
# with i + j <= 5 (j <= 3); the viscosity correlation gives ln(mPa s). Rows are i = 0..5, columns j = 0..3.
_GLYCOL_ALCOHOL = {
    "PG": dict(xm=30.7031, tm=32.7083,
               rho=((1.0180e03, -5.4060e-01, -2.6660e-03, 1.3470e-05),
                    (7.6040e-01, -9.4500e-03, 5.5410e-05, -1.3430e-07),
                    (-2.4980e-03, 2.7000e-05, -4.0180e-07, 3.3760e-09),
                    (-1.5500e-04, 2.8290e-06, -7.1750e-09), (-1.1310e-06, -2.2210e-08), (2.3420e-08,)),
               cp=((3.8820e03, 2.6990e00, -1.6590e-03, -1.0320e-05),
                   (-1.3040e01, 5.0700e-02, -4.7520e-05, 1.5220e-06),
                   (-1.5980e-01, 9.5340e-05, 1.1670e-05, -4.8700e-08),
                   (3.5390e-04, 3.1020e-05, -2.9500e-07), (5.0000e-05, -7.1350e-07), (-4.9590e-07,)),
               mu=((6.8370e-01, -3.0450e-02, 2.5250e-04, -1.3990e-06),
                   (3.3280e-02, -3.9840e-04, 4.3320e-06, -1.8600e-08),
                   (5.4530e-05, -8.6000e-08, -1.5930e-08, -4.4650e-11),
                   (-3.9000e-06, 1.0540e-07, -1.5890e-09), (-1.5870e-08, 4.4750e-10), (3.5640e-09,)),
               k=((4.5130e-01, 7.9550e-04, 3.4820e-08, -5.9660e-09),
                  (-4.7950e-03, -1.6780e-05, 8.9410e-08, 1.4930e-10),
                  (2.0760e-05, 1.5630e-07, -4.6150e-09, 9.8970e-12),
                  (-9.0830e-08, -2.5180e-09, 6.5430e-11), (-5.9520e-10, -3.6050e-11), (2.1040e-11,)),
               tf=(-1.3250e01, -6.6310e-01, -1.0940e-02, -2.2830e-04, -3.4090e-06, 1.4650e-08)),
    "EG": dict(xm=30.8462, tm=31.728,
               rho=((1.0340e03, -4.7810e-01, -2.6920e-03, 4.7250e-06),
                    (1.3110e00, -6.8760e-03, 4.8050e-05, 1.6900e-08),
                    (7.4900e-05, 7.8550e-05, -3.9950e-07, 4.9820e-09),
                    (-1.0620e-04, 1.2290e-06, -1.1530e-08), (-9.6230e-07, -7.2110e-08), (4.8910e-08,)),
               cp=((3.7370e03, 2.9300e00, -4.6750e-03, -1.3890e-05),
                   (-1.7990e01, 1.0460e-01, -4.1470e-04, 1.8470e-07),
                   (-9.9330e-02, 3.5160e-04, 5.1090e-06, -7.1380e-08),
                   (2.6100e-03, -1.1890e-06, -1.6430e-07), (1.5370e-05, -4.2720e-07), (-1.6180e-06,)),
               mu=((4.7050e-01, -2.5500e-02, 1.7820e-04, -7.6690e-07),
                   (2.4710e-02, -1.1710e-04, 1.0520e-06, -1.6340e-08),
                   (3.3280e-06, 1.0860e-06, 1.0510e-08, -6.4750e-10),
                   (1.6590e-06, 3.1570e-09, 4.0630e-10), (3.0890e-08, 1.8310e-10), (-1.8650e-09,)),
               k=((4.7200e-01, 8.9030e-04, -1.0580e-06, -2.7890e-09),
                  (-4.2860e-03, -1.4730e-05, 1.0590e-07, -1.1420e-10),
                  (1.7470e-05, 6.8140e-08, -3.6120e-09, 2.3650e-12),
                  (3.0170e-08, -2.4120e-09, 4.0040e-11), (-1.3220e-09, 2.5550e-11), (2.6780e-11,)),
               tf=(-1.5250e01, -8.0800e-01, -1.3340e-02, -7.2930e-05, 1.0060e-06, 1.1400e-09)),
    "MA": dict(xm=30.5128, tm=3.5359,
               rho=((9.5810e02, -4.1510e-01, -2.2610e-03, 2.9980e-07),
                    (-1.3910e00, -1.5100e-02, 1.1130e-04, -3.2640e-07),
                    (-1.1050e-02, 1.8280e-04, -1.6410e-06, 1.5100e-08),
                    (-1.2080e-04, 2.9920e-06, 1.4550e-09), (4.9270e-06, -1.3250e-07), (-7.7270e-08,)),
               cp=((3.8870e03, 7.2010e00, -8.9790e-02, -4.3900e-04),
                   (-1.8500e01, 2.9840e-01, -1.8650e-03, -1.7180e-05),
                   (-3.7690e-02, -1.1960e-02, 9.8010e-05, 6.6600e-07),
                   (-3.7760e-03, -5.6110e-05, -7.8110e-07), (-1.5040e-04, 7.3730e-06), (6.4330e-06,)),
               mu=((1.1530e00, -3.8660e-02, 2.7790e-04, -1.5430e-06),
                   (5.4480e-03, 1.0080e-04, -2.8090e-06, 9.8110e-09),
                   (-5.5520e-04, 8.3840e-06, -3.9970e-08, -3.4660e-10),
                   (3.0380e-06, -7.4350e-08, 7.4420e-10), (6.6690e-08, -9.1050e-10), (-8.4720e-10,)),
               k=((4.1750e-01, 7.2710e-04, 2.8230e-07, 9.7180e-09),
                  (-4.4210e-03, -2.9520e-05, 7.3360e-08, 4.3280e-10),
                  (2.0440e-05, 3.4130e-07, -3.6650e-09, -2.7910e-11),
                  (2.9430e-07, -9.6460e-10, 3.1740e-11), (-8.6660e-10, -4.5730e-13), (-2.0330e-10,)),
               tf=(-2.6290e01, -1.1870e00, -1.2180e-02, -6.8230e-05, 1.2970e-07, 2.3630e-08)),
    "EA": dict(xm=29.2361, tm=8.1578,
               rho=((9.6190e02, -5.2220e-01, -3.2810e-03, 1.5690e-05),
                    (-1.4330e00, -1.9890e-02, 1.8700e-04, -9.1540e-07),
                    (-2.2600e-02, 2.2810e-04, -8.5810e-08, 4.0560e-09),
                    (-1.6900e-04, 8.5940e-06, -9.6070e-08), (1.2910e-05, -1.5900e-07), (-8.3180e-08,)),
               cp=((4.2040e03, 2.3190e00, -3.0420e-02, 6.8600e-04),
                   (-2.1020e01, 4.9270e-01, -3.0720e-03, -5.6900e-05),
                   (-3.7140e-01, -2.3350e-03, -1.9600e-05, 7.4610e-07),
                   (1.7430e-02, -2.9690e-04, 1.9010e-06), (-6.2920e-05, 5.3530e-06), (-8.2900e-06,)),
               mu=((1.4740e00, -4.7450e-02, 4.3140e-04, -3.0230e-06),
                   (1.5650e-02, -4.1060e-05, -5.1350e-06, 7.0040e-08),
                   (-8.4350e-04, 1.6400e-05, -1.0910e-07, -1.9670e-09),
                   (7.5520e-06, -1.1180e-07, 1.8990e-09), (1.5290e-07, -9.4810e-10), (-4.1300e-09,)),
               k=((4.0670e-01, 6.7750e-04, 3.1050e-07, -2.0000e-08),
                  (-5.0080e-03, -2.3770e-05, -3.2160e-08, 8.3620e-11),
                  (2.8010e-05, 2.6690e-07, -3.6060e-09, 1.5520e-11),
                  (-2.0090e-08, -6.8130e-09, 1.4290e-10), (-1.5060e-09, 1.1670e-10), (-1.6530e-11,)),
               tf=(-1.9410e01, -9.5400e-01, -2.6480e-03, 3.8510e-04, -2.8580e-07, -1.6700e-07)),
}

# The salt brines' correlations from the same work, as rows of powers of (T - Tm) in K and columns of
# powers of (x - xm) with x as a mass fraction; viscosity gives ln(Pa s).
_BRINES = {
    "NA": dict(xm=0.133897, tm=285.7679 - 273.15,
               rho=((1099.0, 772.3, 256.7, 110.8, -1686.0), (-3.758e-01, -1.426, 3.994, 3.522e-01),
                    (-2.023e-03, 1.535e-02, -7.281e-02)),
               cp=((3593.0, -3248.0, 6453.0, -16290.0, 23310.0), (1.669, -3.331, -93.14, 792.7),
                   (-2.019e-02, -1.164e-01, 2.236)),
               mu=((-6.470855, 2.346, 4.276, 7.386, 46.88), (-2.666e-02, -5.368e-03, -4.526e-02, 5.437e-01),
                   (2.035e-04, 2.871e-04, 1.838e-03)),
               k=((5.736e-01, -9.383e-02, -1.057e-01, -4.853e-01, -4.654e-01),
                  (1.595e-03, -1.248e-03, 4.158e-03, -1.587e-02), (-4.003e-07, 3.353e-05, -2.032e-04)),
               tf=(263.767 - 273.15, -90.39, -220.4, -482.7, 224.7)),
    "CA": dict(xm=0.187414, tm=280.6757 - 273.15,
               rho=((1171.0, 984.7, 338.9, 1062.0, 2785.0, -18110.0),
                    (-1.463e-01, -2.488, -23.02, 62.91, 642.3), (-1.302e-03, -5.53e-02, 3.526e-01, 1.806),
                    (-1.871e-04, 1.665e-03, 2.788e-03)),
               cp=((3133.0, -4480.0, 9511.0, 14720.0, -134600.0, -667400.0),
                   (2.81, 3.271, -51.91, 161.5, -975.4), (-1.563e-02, -1.205e-01, 2.282, 5.073),
                   (-1.233e-05, 9.346e-04, -9.29e-03)),
               mu=((-6.013855, 4.389, 9.121, 1.963, 29.97, 343.5),
                   (-2.647e-02, 2.102e-02, 3.993e-02, -4.892e-01, -3.631),
                   (1.718e-04, -8.688e-05, 3.785e-03, 1.526e-05), (-7.918e-07, -4.353e-06, -9.979e-05)),
               k=((5.58e-01, -1.15e-01, -1.784e-01, -4.415e-01, 4.699, 29.29),
                  (1.46e-03, -1.008e-03, 3.496e-03, -3.462e-03, 6.179e-02),
                  (3.861e-07, -6.54e-06, -4.84e-05, 3.922e-04), (1.307e-08, 4.728e-08, -2.011e-06)),
               tf=(256.94 - 273.15, -155.5, -549.6, -2624.0, -17260.0, -44940.0)),
}


def _poly(c, a, b):
    """sum c[i][j] * a^i * b^j over the (ragged) coefficient rows."""
    return sum(cij * a ** i * b ** j for i, row in enumerate(c) for j, cij in enumerate(row))


def correlation_at(kind, x, t):
    """(density kg/m3, specific heat kJ/(kg K), viscosity mPa s, conductivity W/(m K)) at x % by mass, t C."""
    if kind in _GLYCOL_ALCOHOL:
        c = _GLYCOL_ALCOHOL[kind]
        dx, dt = x - c["xm"], t - c["tm"]
        f = lambda name: _poly(c[name], dx, dt)
        return (f("rho"), f("cp") / 1000.0, math.exp(f("mu")), f("k"))
    c = _BRINES[kind]
    dx, dt = x / 100.0 - c["xm"], t - c["tm"]
    f = lambda name: _poly(c[name], dt, dx)
    return (f("rho"), f("cp") / 1000.0, math.exp(f("mu")) * 1000.0, f("k"))


def correlation_freezing(kind, x):
    if kind in _GLYCOL_ALCOHOL:
        c = _GLYCOL_ALCOHOL[kind]
        return sum(a * (x - c["xm"]) ** i for i, a in enumerate(c["tf"]))
    c = _BRINES[kind]
    return sum(a * (x / 100.0 - c["xm"]) ** i for i, a in enumerate(c["tf"]))


# name, correlation, % by mass, freezing point (C) of the handbook freezing-point tables where one was
# found. Where the two differ the warmer (safer) figure is shown.
MIXTURES = [
    ("Propylene glycol", "PG", 20, None),
    ("Propylene glycol", "PG", 30, None),
    ("Ethylene glycol", "EG", 20, None),
    ("Ethylene glycol", "EG", 30, None),
    ("Methanol", "MA", 15, -10.6),
    ("Methanol", "MA", 20, -15.0),
    ("Ethanol", "EA", 15, -6.8),
    ("Ethanol", "EA", 20, -10.4),
    ("Sodium chloride", "NA", 20, -16.5),
    ("Calcium chloride", "CA", 20, -17.9),
]


def freezing_point(m):
    _, kind, x, handbook = m
    tf = round(correlation_freezing(kind, x), 1)
    return tf if handbook is None else max(tf, handbook)


def mixture_at(m, t):
    _, kind, x, _ = m
    if t < freezing_point(m) + 1.0 or t > 40:
        return None
    return correlation_at(kind, x, t)


# Published points the correlations must meet: (kind, % by mass, C, property index, value, tolerance).
# Viscosities of ethanol solutions from Bingham and Jackson's tables; densities of sodium chloride brine
# from the physico-chemical handbooks' density tables.
SPOT_CHECKS = [
    ("EA", 20, 20.0, 2, 2.183, 0.03), ("EA", 20, 0.0, 2, 5.319, 0.03), ("EA", 10, 20.0, 2, 1.538, 0.03),
    ("NA", 20, 20.0, 0, 1147.8, 0.002),
]


def check_fluids():
    """Each correlation meets pure water at no concentration, and the published points above."""
    water = water_at(20.0)
    for kind in list(_GLYCOL_ALCOHOL) + list(_BRINES):
        got = correlation_at(kind, 0.0, 20.0)
        for i, tol in enumerate((0.002, 0.005, 0.03, 0.005)):
            if abs(got[i] / water[i] - 1) > tol:
                raise SystemExit(f"{kind} at no concentration: property {i} is {got[i]:.4g}, water {water[i]:.4g}")
    for kind, x, t, i, value, tol in SPOT_CHECKS:
        got = correlation_at(kind, x, t)[i]
        if abs(got / value - 1) > tol:
            raise SystemExit(f"{kind} {x} % at {t} C: property {i} is {got:.4g}, published {value}")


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
                          fmt(p[3] * 0.5777893, 3))
        freeze = lambda c: fmt(1.8 * c + 32, 0) + " &deg;F"

    parts = ["<p>Properties of water and of the usual antifreeze solutions of closed ground loops over the "
             "temperatures a loop sees. Concentrations are by mass. A dash marks a temperature at or "
             "within about 1 K (2 &deg;F) of the solution's freezing point.</p>",
             "<h2>Freezing points</h2>"]
    rows = [("Water", "0", freeze(0.0))]
    for m in MIXTURES:
        rows.append((m[0], str(m[2]), freeze(freezing_point(m))))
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
        parts.append(block(f"{m[0]}, {m[2]} % by mass", lambda t, m=m: mixture_at(m, t)))
    parts.append(note(
        "Basis: pure water from the international steam-table (IAPWS) formulations at atmospheric pressure. "
        "The solutions' densities, specific heats, viscosities and conductivities are computed from the "
        "correlations of Melinder's property tables of aqueous secondary coolants (International Institute "
        "of Refrigeration, 2010), which fit published measurements to about 1 % (viscosity a few per cent). "
        "Freezing points are from the same correlations, checked against the freezing-point tables of the "
        "chemical handbooks; where the two differ (ethanol by about 0.6 K, methanol by 0.1 K, calcium "
        "chloride by about 0.4 K) the warmer figure is shown. The handbook's propylene glycol table, given by "
        "volume, reads up to about 0.8 K warmer than the correlation after conversion to mass. Commercial antifreezes contain inhibitors and "
        "denaturants and may differ: use the supplier's data for a final design."))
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
        rating = lambda sdr, hds: f"{2 * hds / (sdr - 1) * 6.894757 / 100:.1f} bar"
        k = "0.39 W/(m&middot;K)"
    else:
        rating = lambda sdr, hds: f"{2 * hds / (sdr - 1):.0f} psi"
        k = "0.225 Btu/(h&middot;ft&middot;&deg;F)"
    rows = [(f"SDR {s:g}", rating(s, 800), rating(s, 1000)) for s in SDRS]
    parts.append(table(["Dimension ratio", "Pressure rating at 23 &deg;C (73 &deg;F), PE 3608 (formerly PE 3408)",
                        "Pressure rating at 23 &deg;C (73 &deg;F), PE 4710"], rows))
    parts.append(f"<p>Thermal conductivity of high-density polyethylene: {k}.</p>")
    parts.append(note(
        "Basis: outer diameters of iron pipe sizes; inner diameters of the SDR pipes are the outer diameter "
        "less two minimum walls (outer diameter / SDR, at least 0.062 in), rounded to 0.01 in; SCH 40 and "
        "SCH 80 inner diameters are those of the schedule; pipe made to the usual wall tolerance has a slightly "
        "smaller average inner diameter. Pressure ratings for water from the hydrostatic design stress of the "
        "material, 800 psi for PE 3608 (the former PE 3408) and 1000 psi for PE 4710: "
        "2 &times; stress / (SDR &minus; 1)." +
        (" Millimetres are the inch figures &times; 25.4, as the design windows show them." if metric else "")))
    title = "Pipe Property Tables (Metric Units)" if metric else "Pipe Property Tables"
    return page(title, "\n".join(parts))

# ------------------------------------------------------------------ soils and rocks

# Dry specific heat of rock, Btu/(lb F), for the rock diffusivities below.
ROCK_CP = 0.21

# name, conductivity low, high (Btu/(h ft F)), diffusivity low, high (ft2/day), dry density (lb/ft3).
# A rock's diffusivity is None: it follows from its conductivity, density and ROCK_CP.
ROCKS = [
    ("Igneous rocks", [
        ("Granite (10 % quartz)", 1.3, 1.9, None, None, 165),
        ("Granite (25 % quartz)", 1.5, 2.1, None, None, 165),
        ("Diorite", 1.2, 1.7, None, None, 180),
        ("Gabbro", 1.0, 1.6, None, None, 185),
        ("Basalt", 1.2, 1.4, None, None, 180),
        ("Andesite", 0.9, 1.4, None, None, 165),
    ]),
    ("Metamorphic rocks", [
        ("Gneiss", 1.3, 2.0, None, None, 170),
        ("Marble", 1.2, 1.9, None, None, 170),
        ("Quartzite", 3.0, 4.0, None, None, 165),
        ("Schist", 1.4, 2.2, None, None, 170),
        ("Slate", 0.9, 1.5, None, None, 170),
    ]),
    ("Sedimentary rocks", [
        ("Limestone", 1.4, 2.2, None, None, 165),
        ("Dolomite", 1.6, 3.6, None, None, 170),
        ("Sandstone", 1.2, 2.0, None, None, 160),
        ("Shale, wet, 25 % quartz", 1.0, 1.8, None, None, 150),
        ("Shale, wet, no quartz", 0.6, 0.9, None, None, 150),
        ("Shale, dry, 25 % quartz", 0.8, 1.4, None, None, 150),
        ("Shale, dry, no quartz", 0.5, 0.8, None, None, 150),
        ("Claystone, siltstone", 0.6, 1.3, None, None, 150),
    ]),
    ("Soils (moisture by mass)", [
        ("Heavy clay, 15 % water", 0.8, 1.1, 0.45, 0.65, 120),
        ("Heavy clay, 5 % water", 0.6, 0.8, 0.5, 0.65, 120),
        ("Light clay, 15 % water", 0.4, 0.9, 0.35, 0.5, 80),
        ("Light clay, 5 % water", 0.3, 0.5, 0.35, 0.6, 80),
        ("Heavy sand, 15 % water", 1.6, 2.2, 0.9, 1.2, 120),
        ("Heavy sand, 5 % water", 1.2, 1.9, 1.0, 1.3, 120),
        ("Light sand, 15 % water", 0.6, 1.2, 0.4, 0.9, 80),
        ("Light sand, 5 % water", 0.5, 1.1, 0.5, 1.0, 80),
        ("Silt, saturated", 0.8, 1.2, 0.4, 0.6, 110),
        ("Gravel, saturated", 1.0, 1.5, 0.6, 0.9, 125),
    ]),
]


def rock_diffusivity(k, density):
    """ft2/day from Btu/(h ft F) and lb/ft3, to the nearest 0.05."""
    return round(24.0 * k / (density * ROCK_CP) * 20.0) / 20.0


# name, conductivity low, high (Btu/(h ft F))
GROUTS = [
    ("Bentonite grout, 20 &ndash; 30 % solids", 0.37, 0.45),
    ("Neat cement", 0.40, 0.45),
    ("Bentonite with silica sand (thermally enhanced)", 0.5, 1.2),
    ("Cement with silica sand (thermally enhanced)", 0.9, 1.4),
    ("Concrete", 0.8, 1.4),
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
        body = []
        for n, klo, khi, alo, ahi, r in rows:
            if alo is None:
                alo, ahi = rock_diffusivity(klo, r), rock_diffusivity(khi, r)
            body.append((n, span(k, klo, khi), span(a, alo, ahi), rho(r)))
        parts.append(table(["Material", f"Thermal conductivity, {ku}", f"Thermal diffusivity, {au}",
                            f"Dry density, {ru}"], body))
    parts.append("<h2>Grouts and backfills</h2>")
    parts.append(table(["Material", f"Thermal conductivity, {ku}"],
                       [(n, span(k, lo, hi)) for n, lo, hi in GROUTS]))
    parts.append("<h2>Dry specific heat</h2>")
    cp = (lambda v: f"{v * 4.1868:.2f} kJ/(kg&middot;K)") if metric else (lambda v: f"{v:.2f} Btu/(lb&middot;&deg;F)")
    parts.append(table(["Material", "Specific heat, dry"],
                       [("Most rocks", cp(ROCK_CP)), ("Sand, gravel", cp(0.19)), ("Clay, silt", cp(0.21)),
                        ("Water (for comparison)", cp(1.0))]))
    parts.append(note(
        "Basis: rock conductivities are the rounded ranges of the ground-source heat pump design handbooks "
        "(the middle 80 % of the samples tested), inside the wider ranges of the general engineering "
        f"handbooks except dolomite's upper figure (their carbonate rocks reach {k(2.5)} {ku}): use it "
        "only with test data. Rock diffusivities follow from them as conductivity / (density &times; "
        f"specific heat) with a dry specific heat of {cp(ROCK_CP)}. Soil figures are the design handbooks' "
        "measured ranges; Kersten's correlation for sandy and silt-clay soils gives values within or near "
        "each range. The saturated silt and gravel rows and the claystone row are typical values not found "
        "in those tables, kept because they agree with them. Grout conductivities are those published for "
        "mixed grouts; a product's data sheet holds for the product. Densities are dry densities." +
        (" Metric figures are the English ones converted with 1.730735 W/(m&middot;K) per "
         "Btu/(h&middot;ft&middot;&deg;F) and 0.09290304 m&sup2; per ft&sup2;." if metric else "")))
    title = "Soil and Rock Thermal Property Tables (Metric Units)" if metric else "Soil and Rock Thermal Property Tables"
    return page(title, "\n".join(parts))


def main():
    check_conversions()
    check_fluids()
    write("ConversionTable", conversion_page())
    for metric in (False, True):
        suffix = "Metric" if metric else ""
        write("FluidTables" + suffix, fluid_page(metric))
        write("PipeTables" + suffix, pipe_page(metric))
        write("SoilTables" + suffix, soil_page(metric))


if __name__ == "__main__":
    main()
