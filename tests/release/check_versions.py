#!/usr/bin/python3
"""The version and release dates agree everywhere a release is named: the CMake project's
version heads NEWS, debian/changelog and the metainfo's releases, every NEWS entry has its
metainfo release on the same day, and the man pages name the version.

Usage: check_versions.py PROJECT_VERSION SOURCE_DIR METAINFO_XML"""
import email.utils
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def news_releases(text):
    """(version, date) of each "Tarvo 1.22 (2027-01-04)" heading, newest first."""
    return re.findall(r"^Tarvo (\S+) \((\d{4}-\d\d-\d\d)\)$", text, re.M)


def changelog_top(text):
    """The first entry's upstream version and its day."""
    version = re.match(r"^tarvo \(([^)]+)\)", text).group(1)
    stamp = re.search(r"^ -- .+?>  (.+)$", text, re.M).group(1)
    day = email.utils.parsedate_to_datetime(stamp).date().isoformat()
    return version.rsplit("-", 1)[0] if "-" in version else version, day


def main(version, source, metainfo):
    source = Path(source)
    failures = []
    news = news_releases((source / "NEWS").read_text())
    if not news:
        failures.append("NEWS has no release heading")
    elif news[0][0] != version:
        failures.append(f"NEWS begins with {news[0][0]}, the project is {version}")

    changelog = changelog_top((source / "debian/changelog").read_text())
    if news and changelog != news[0]:
        failures.append(f"debian/changelog begins with {changelog}, NEWS with {news[0]}")

    releases = [(r.get("version"), r.get("date"))
                for r in ET.parse(metainfo).getroot().iter("release")]
    if releases != news:
        failures.append(f"the metainfo's releases {releases} are not NEWS's {news}")

    for page in ("tarvo.1", "tarvo-cli.1", "sendmail.8"):
        heading = (source / "docs" / page).read_text().splitlines()[0]
        if f'"Tarvo {version}"' not in heading:
            failures.append(f"docs/{page} names another version: {heading}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
