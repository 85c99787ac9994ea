#!/usr/bin/env python3
"""Prints every city libgeonames knows, one a line, tab-separated:
English name, Chinese name (zh_CN; empty when the library has none), state,
the state's Chinese name, country code, the country's Chinese name, IANA zone, latitude, longitude,
population.

libgeonames (Debian: libgeonames0, libgeonames-common) holds the GeoNames
cities of 15,000 people or more (GeoNames, CC BY 4.0) and, as gettext
catalogues, their names in many languages. Run by tools/gen-city-table.js.
"""
import ctypes
import os
import subprocess
import sys


def cities(language):
    """The city fields as the library gives them with LANGUAGE=language."""
    code = r'''
import ctypes, locale, sys
locale.setlocale(locale.LC_ALL, "")
g = ctypes.CDLL("libgeonames.so.0")
g.geonames_get_city.restype = ctypes.c_void_p
g.geonames_get_city.argtypes = [ctypes.c_int]
for f in ("name", "state", "country_code", "country", "timezone"):
    getattr(g, "geonames_city_get_" + f).restype = ctypes.c_char_p
    getattr(g, "geonames_city_get_" + f).argtypes = [ctypes.c_void_p]
for f in ("latitude", "longitude"):
    getattr(g, "geonames_city_get_" + f).restype = ctypes.c_double
    getattr(g, "geonames_city_get_" + f).argtypes = [ctypes.c_void_p]
g.geonames_city_get_population.argtypes = [ctypes.c_void_p]
g.geonames_city_free.argtypes = [ctypes.c_void_p]
out = sys.stdout.buffer
for i in range(g.geonames_get_n_cities()):
    c = g.geonames_get_city(i)
    fields = [g.geonames_city_get_name(c), g.geonames_city_get_state(c),
              g.geonames_city_get_country_code(c), g.geonames_city_get_country(c), g.geonames_city_get_timezone(c),
              b"%.5f" % g.geonames_city_get_latitude(c), b"%.5f" % g.geonames_city_get_longitude(c),
              b"%d" % g.geonames_city_get_population(c)]
    out.write(b"\t".join(f.replace(b"\t", b" ") for f in fields) + b"\n")
    g.geonames_city_free(c)
'''
    env = dict(os.environ, LANGUAGE=language, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    text = subprocess.run([sys.executable, "-c", code], env=env, check=True, capture_output=True).stdout
    return [line.split("\t") for line in text.decode("utf-8").splitlines()]


english = cities("en")
chinese = cities("zh_CN")
assert len(english) == len(chinese)
for en, zh in zip(english, chinese):
    name_zh = zh[0] if zh[0] != en[0] else ""
    print("\t".join([en[0], name_zh, en[1], zh[1], en[2], zh[3], en[4], en[5], en[6], en[7]]))
