#!/usr/bin/env python3
"""The winget manifests that scripts/package.sh fills in, checked against the manifest schema
1.6.0 (every required field there, with the form the schema asks for) and against the MSI they
describe (msiinfo reads its product code, upgrade code, version and publisher; the checksum is
the MSI's own).

    python3 tests/packaging/test_winget_manifests.py MANIFEST_DIR MSI

MANIFEST_DIR is the version folder (.../manifests/w/WinKvor/WinKvor/2.0). Prints one line per
check, "ok - ..." or "not ok - ...", and exits with 1 when one failed.
"""
import hashlib
import os
import re
import subprocess
import sys

import yaml

SCHEMA = "1.6.0"
# The fields each manifest type requires, from the manifest schema's "required" lists.
REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"],
}
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]

# The forms the schema gives these fields (patterns, lengths, enumerations).
NO_SPECIAL = r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}'
LOCALE = r"([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*"
URL = r"[Hh][Tt][Tt][Pp][Ss]?://.+"
FORMS = [
    # (manifest type or "*", field, regular expression the whole value matches)
    ("*", "PackageIdentifier", rf"{NO_SPECIAL}(\.{NO_SPECIAL}){{1,7}}"),
    ("*", "PackageVersion", r'[^\\/:*?"<>|\x01-\x1f]{1,128}'),
    ("*", "ManifestVersion", re.escape(SCHEMA)),
    ("version", "DefaultLocale", LOCALE),
    ("defaultLocale", "PackageLocale", LOCALE),
    ("defaultLocale", "Publisher", r"(?s).{2,256}"),
    ("defaultLocale", "PackageName", r"(?s).{2,256}"),
    ("defaultLocale", "License", r"(?s).{3,512}"),
    ("defaultLocale", "ShortDescription", r"(?s).{3,256}"),
    ("installer", "InstallerType",
     r"msix|msi|appx|exe|zip|inno|nullsoft|wix|burn|pwa|portable"),
    ("installer", "Scope", r"user|machine"),
    ("installer", "MinimumOSVersion", r"\d{1,5}(\.\d{1,5}){0,3}"),
]
INSTALLER_FORMS = [
    ("Architecture", r"x86|x64|arm|arm64|neutral"),
    ("InstallerUrl", URL),
    ("InstallerSha256", r"[A-Fa-f0-9]{64}"),
]

results = []


def check(name, good, detail=""):
    results.append(good)
    print(("ok - " if good else "not ok - ") + name)
    if not good and detail:
        print("#   " + str(detail).replace("\n", "\n#   "))


def msi_properties(msi):
    out = subprocess.run(["msiinfo", "export", msi, "Property"], check=True,
                         capture_output=True, text=True).stdout
    rows = [line.rstrip("\r").split("\t") for line in out.splitlines()[3:]]
    return {row[0]: row[1] for row in rows if len(row) == 2}


def msi_template(msi):
    out = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True,
                         text=True).stdout
    match = re.search(r"^Template: (\w+);", out, re.M)
    return match.group(1) if match else None


def version_numbers(text):
    """'2.0' and '2.0.0' name the same version: the numbers, trailing zeros dropped."""
    numbers = [int(n) for n in str(text).split(".")]
    while numbers and numbers[-1] == 0:
        numbers.pop()
    return numbers


def main():
    folder, msi = sys.argv[1], sys.argv[2]
    names = sorted(os.listdir(folder))
    identifier = os.path.basename(os.path.dirname(os.path.dirname(folder))) + "." + \
        os.path.basename(os.path.dirname(folder))
    version_file = f"{identifier}.yaml"
    check(f"the version manifest {version_file} is there", version_file in names, names)
    if version_file not in names:
        return
    manifests = {}
    for name in names:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        check(f"{name}: every field is filled in", "@" not in re.sub(r"#.*", "", text),
              [line for line in text.splitlines() if "@" in line])
        try:
            data = yaml.safe_load(text)
        except yaml.YAMLError as error:
            check(f"{name}: reads as YAML", False, error)
            continue
        kind = data.get("ManifestType") if isinstance(data, dict) else None
        check(f"{name}: a mapping with a known ManifestType", kind in REQUIRED, kind)
        if kind not in REQUIRED:
            continue
        schema_line = ("# yaml-language-server: $schema=https://aka.ms/winget-manifest."
                       f"{kind}.{SCHEMA}.schema.json")
        check(f"{name}: names its schema in the first line",
              text.splitlines()[0] == schema_line, text.splitlines()[0])
        manifests[kind] = (name, data)

    # The three manifests a multi-file package needs, named as the repository names them.
    locale = manifests.get("version", (None, {}))[1].get("DefaultLocale")
    expected_names = {"version": version_file, "installer": f"{identifier}.installer.yaml",
                      "defaultLocale": f"{identifier}.locale.{locale}.yaml"}
    for kind, expected in expected_names.items():
        got = manifests.get(kind, (None,))[0]
        check(f"the {kind} manifest is {expected}", got == expected, got)
    check("no other files", sorted(expected_names.values()) == names, names)
    if set(manifests) != set(REQUIRED):
        return

    for kind, (name, data) in manifests.items():
        missing = [f for f in REQUIRED[kind] if data.get(f) in (None, "", [])]
        check(f"{name}: every required field ({', '.join(REQUIRED[kind])})", not missing,
              f"missing: {missing}")
        check(f"{name}: ManifestType is {kind}", data.get("ManifestType") == kind)
        for only, field, form in FORMS:
            if only in ("*", kind) and field in data:
                value = data[field]
                check(f"{name}: {field} has the schema's form",
                      isinstance(value, str) and re.fullmatch(form, value) is not None,
                      repr(value))
    for field in ("PackageIdentifier", "PackageVersion"):
        values = {data.get(field) for _, data in manifests.values()}
        check(f"all three manifests name the same {field}", len(values) == 1, values)
    check("the folder is named after PackageIdentifier and PackageVersion",
          manifests["version"][1]["PackageIdentifier"] == identifier and
          manifests["version"][1]["PackageVersion"] == os.path.basename(folder),
          (identifier, os.path.basename(folder)))
    check("PackageLocale is the version manifest's DefaultLocale",
          manifests["defaultLocale"][1]["PackageLocale"] == locale)

    installer = manifests["installer"][1]
    installers = installer.get("Installers") or []
    check("one installer", len(installers) == 1, installers)
    if len(installers) != 1:
        return
    entry = installers[0]
    for field in INSTALLER_REQUIRED:
        check(f"the installer has {field}", entry.get(field) not in (None, ""))
    for field, form in INSTALLER_FORMS:
        value = entry.get(field)
        check(f"the installer's {field} has the schema's form",
              isinstance(value, str) and re.fullmatch(form, value) is not None, repr(value))

    # What the manifests say about the MSI, against the MSI.
    props = msi_properties(msi)
    with open(msi, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest()
    arp = (installer.get("AppsAndFeaturesEntries") or [{}])[0]

    def field(name):
        return entry.get(name, installer.get(name))

    agreements = [
        ("InstallerSha256 is the MSI's SHA-256", str(entry.get("InstallerSha256")).lower(),
         sha256),
        ("InstallerType is msi", field("InstallerType"), "msi"),
        ("ProductCode is the MSI's", field("ProductCode"), props.get("ProductCode")),
        ("the Apps and Features entry's ProductCode is the MSI's", arp.get("ProductCode"),
         props.get("ProductCode")),
        ("the Apps and Features entry's UpgradeCode is the MSI's", arp.get("UpgradeCode"),
         props.get("UpgradeCode")),
        ("the Apps and Features entry's DisplayVersion is the MSI's ProductVersion",
         arp.get("DisplayVersion"), props.get("ProductVersion")),
        ("the Apps and Features entry's DisplayName is the MSI's ProductName",
         arp.get("DisplayName"), props.get("ProductName")),
        ("the Apps and Features entry's Publisher is the MSI's Manufacturer",
         arp.get("Publisher"), props.get("Manufacturer")),
        ("Publisher is the MSI's Manufacturer", manifests["defaultLocale"][1].get("Publisher"),
         props.get("Manufacturer")),
        ("PackageName is the MSI's ProductName",
         manifests["defaultLocale"][1].get("PackageName"), props.get("ProductName")),
        ("PackageVersion is the MSI's ProductVersion",
         version_numbers(installer.get("PackageVersion")),
         version_numbers(props.get("ProductVersion", "-1"))),
        ("Architecture is the MSI's platform", entry.get("Architecture"), msi_template(msi)),
        ("Scope machine: the MSI installs per machine (ALLUSERS=1)",
         (field("Scope"), props.get("ALLUSERS")), ("machine", "1")),
        ("InstallerUrl ends in the MSI's file name",
         str(entry.get("InstallerUrl")).rsplit("/", 1)[-1], os.path.basename(msi)),
    ]
    for name, got, want in agreements:
        check(name, got == want, f"manifest: {got!r}, MSI: {want!r}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main()
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    sys.exit(0 if results and all(results) else 1)
