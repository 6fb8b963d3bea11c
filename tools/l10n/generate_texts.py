#!/usr/bin/env python3
"""Turns the text catalogue (every *.json file of one folder) into AppLocalizations and
its five language tables as C++. CMake runs it at build time; the generated files go
into the build tree only. A catalogue that breaks a rule is refused with one line per
fault, each naming the file and the key, and nothing is written.

Usage: generate_texts.py --catalogue DIR --out DIR [--namespace NS] [--include-prefix P]
"""

import argparse
import json
import os
import re
import sys
import unicodedata

# The supported languages in the order the system lists them, with their class suffix.
LANGUAGES = [("bn", "Bn"), ("en", "En"), ("gu", "Gu"), ("hi", "Hi"), ("mr", "Mr")]
LANGUAGE_CODES = [code for code, _ in LANGUAGES]
FORMS = ("zero", "one", "other")
ARG_TYPES = ("text", "int")
FIELDS = {"args", "plural", "note"} | set(LANGUAGE_CODES)
KEY_PATTERN = re.compile(r"^[a-z][A-Za-z0-9_]*$")
ARG_PATTERN = re.compile(r"^[a-z][A-Za-z0-9_]*$")
# Names the generated class uses itself, so no key may take them.
RESERVED = {"localeCode", "table_"}
# The separator that marks an argument place inside a generated text; the catalogue
# may not contain it.
MARK = "\x1f"
MAX_ARGS = 10

CXX_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else
enum explicit export extern false float for friend goto if inline int long mutable
namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())


class CatalogueError(Exception):
    pass


def cxx_name(name):
    return name + "_" if name in CXX_KEYWORDS else name


def load_json(path):
    """Reads one catalogue file, refusing a name given twice inside one object."""

    def no_duplicates(pairs):
        seen = {}
        for name, value in pairs:
            if name in seen:
                raise CatalogueError(f"{os.path.basename(path)}: key '{name}' is defined twice in this file")
            seen[name] = value
        return seen

    with open(path, encoding="utf-8") as f:
        try:
            return json.load(f, object_pairs_hook=no_duplicates)
        except json.JSONDecodeError as e:
            raise CatalogueError(f"{os.path.basename(path)}: not valid JSON: {e.msg} at line {e.lineno}, column {e.colno}")


def parse_text(text):
    """Splits a text into ("lit", str) and ("arg", name) pieces; {{ and }} are braces."""
    pieces = []
    literal = []
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "{":
            if text.startswith("{{", i):
                literal.append("{")
                i += 2
                continue
            end = text.find("}", i)
            if end < 0:
                raise ValueError("has a '{' without its '}' (write {{ for a brace)")
            name = text[i + 1:end]
            if not ARG_PATTERN.match(name):
                raise ValueError(f"has a malformed placeholder {{{name}}} (write {{{{ for a brace)")
            if literal:
                pieces.append(("lit", "".join(literal)))
                literal = []
            pieces.append(("arg", name))
            i = end + 1
            continue
        if ch == "}":
            if text.startswith("}}", i):
                literal.append("}")
                i += 2
                continue
            raise ValueError("has a '}' without its '{' (write }} for a brace)")
        literal.append(ch)
        i += 1
    if literal:
        pieces.append(("lit", "".join(literal)))
    return pieces


def check_characters(text):
    for ch in text:
        if unicodedata.category(ch) == "Nd" and not ("0" <= ch <= "9"):
            raise ValueError(
                f"uses the digit '{ch}' (U+{ord(ch):04X}); numbers are written with 0 to 9 in every language")
        if ch == MARK or (unicodedata.category(ch) == "Cc" and ch not in "\n\t"):
            raise ValueError(f"has the control character U+{ord(ch):04X}")


class Key:
    def __init__(self, name, source):
        self.name = name
        self.source = source
        self.args = []  # [(name, type)]
        self.selector = None  # index of the count argument of a plural message
        self.texts = {}  # language -> {form: pieces}
        self.english = ""


def read_key(name, entry, source, errors):
    """Checks one catalogue entry and returns its Key, or None after noting its faults."""
    where = f"{source}: key '{name}'"
    start = len(errors)
    if not KEY_PATTERN.match(name):
        errors.append(f"{where}: a key is a lowerCamelCase name of letters, digits and '_'")
        return None
    if name in RESERVED:
        errors.append(f"{where}: the name is taken by the table itself")
        return None
    if not isinstance(entry, dict):
        errors.append(f"{where}: an entry is an object with the texts of the five languages")
        return None
    key = Key(name, source)
    for field in entry:
        if field not in FIELDS:
            errors.append(f"{where}: unknown field '{field}' (fields: args, plural, note, {', '.join(LANGUAGE_CODES)})")

    raw_args = entry.get("args", [])
    if not isinstance(raw_args, list):
        errors.append(f"{where}: 'args' is a list like [\"name:text\", \"count:int\"]")
        raw_args = []
    for raw in raw_args:
        parts = raw.split(":") if isinstance(raw, str) else []
        if len(parts) != 2 or not ARG_PATTERN.match(parts[0].strip()) or parts[1].strip() not in ARG_TYPES:
            errors.append(f"{where}: argument {raw!r} is not \"name:text\" or \"name:int\"")
            continue
        arg_name, arg_type = parts[0].strip(), parts[1].strip()
        if any(arg_name == a for a, _ in key.args):
            errors.append(f"{where}: argument '{arg_name}' is listed twice")
            continue
        key.args.append((arg_name, arg_type))
    if len(key.args) > MAX_ARGS:
        errors.append(f"{where}: more than {MAX_ARGS} arguments")
    arg_names = [a for a, _ in key.args]
    int_args = [i for i, (_, t) in enumerate(key.args) if t == "int"]

    has_forms = any(isinstance(entry.get(code), dict) for code in LANGUAGE_CODES)
    if "plural" in entry:
        chosen = entry["plural"]
        index = arg_names.index(chosen) if chosen in arg_names else -1
        if index < 0 or key.args[index][1] != "int":
            errors.append(f"{where}: 'plural' must name one of its int arguments")
        else:
            key.selector = index
    elif has_forms:
        if len(int_args) == 1:
            key.selector = int_args[0]
        elif not int_args:
            errors.append(f"{where}: has plural forms but no int argument to count with")
        else:
            errors.append(f"{where}: has plural forms and several int arguments; name the count with 'plural'")

    for code in LANGUAGE_CODES:
        if code not in entry:
            errors.append(f"{where}: the {code} text is missing")
            continue
        value = entry[code]
        if isinstance(value, str):
            forms = {"other": value}
        elif isinstance(value, dict):
            forms = {}
            for form, text in value.items():
                if form not in FORMS:
                    errors.append(f"{where}: the {code} text has the form '{form}' (forms: zero, one, other)")
                elif not isinstance(text, str):
                    errors.append(f"{where}: the {code} {form} form is not a text")
                else:
                    forms[form] = text
            for needed in ("one", "other"):
                if needed not in value:
                    errors.append(f"{where}: the {code} text has forms but no '{needed}' form")
        else:
            errors.append(f"{where}: the {code} text is neither a text nor an object of plural forms")
            continue
        parsed = {}
        for form, text in forms.items():
            label = f"{code} text" if isinstance(value, str) else f"{code} {form} form"
            if not text.strip():
                errors.append(f"{where}: the {label} is empty")
                continue
            try:
                check_characters(text)
                pieces = parse_text(text)
            except ValueError as e:
                errors.append(f"{where}: the {label} {e}")
                continue
            used = {n for kind, n in pieces if kind == "arg"}
            for unknown in sorted(used - set(arg_names)):
                errors.append(f"{where}: the {label} uses {{{unknown}}}, which is not among its arguments")
            for i, arg_name in enumerate(arg_names):
                may_skip = form in ("zero", "one") and i == key.selector
                if arg_name not in used and not may_skip:
                    errors.append(f"{where}: the {label} leaves out the argument {{{arg_name}}}")
            parsed[form] = pieces
        key.texts[code] = parsed
    if "en" in entry:
        value = entry["en"]
        key.english = value if isinstance(value, str) else " / ".join(
            f"{f}: {value[f]}" for f in FORMS if isinstance(value, dict) and f in value and isinstance(value[f], str))
    return key if len(errors) == start else None


def read_catalogue(folder):
    files = sorted(f for f in os.listdir(folder) if f.endswith(".json"))
    if not files:
        raise CatalogueError(f"{folder}: no catalogue files (*.json)")
    errors = []
    keys = {}
    defined_in = {}
    for file_name in files:
        try:
            data = load_json(os.path.join(folder, file_name))
        except CatalogueError as e:
            errors.append(str(e))
            continue
        if not isinstance(data, dict):
            errors.append(f"{file_name}: a catalogue file is one object of keys")
            continue
        for name, entry in data.items():
            if name in defined_in:
                errors.append(f"{file_name}: key '{name}' is defined twice: in {defined_in[name]} and in {file_name}")
                continue
            defined_in[name] = file_name
            key = read_key(name, entry, file_name, errors)
            if key:
                keys[name] = key
    by_cxx = {}
    for name in sorted(keys):
        other = by_cxx.setdefault(cxx_name(name), name)
        if other != name:
            errors.append(f"{keys[name].source}: key '{name}' clashes with key '{other}' in C++")
    if errors:
        raise CatalogueError("\n".join(errors))
    return [keys[name] for name in sorted(keys)]


def cxx_literal(text):
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ch == MARK:
            out.append('\\x1f" "')
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def encode(pieces, key):
    """One form as generated data: literal text, each argument place as MARK + its index."""
    names = [a for a, _ in key.args]
    return "".join(text if kind == "lit" else MARK + str(names.index(text)) for kind, text in pieces)


def comment_text(text):
    return text.replace("\n", "\\n").replace("*/", "* /")


def signature(key):
    params = []
    for arg_name, arg_type in key.args:
        cxx_type = "std::int64_t" if arg_type == "int" else "std::string_view"
        params.append(f"{cxx_type} {cxx_name(arg_name)}")
    return f"std::string {cxx_name(key.name)}({', '.join(params)}) const"


def generate_header(keys, ns, prefix):
    lines = [
        "// Generated from the text catalogue by tools/l10n/generate_texts.py; do not edit.",
        "// AppLocalizations is the text table of one language: one operation per key. The",
        "// five tables hold constant data, so a table is a cheap value that may be copied and",
        "// shared freely.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "#include <string>",
        "#include <string_view>",
        "",
        '#include "l10n/text_table.h"',
        "",
        f"namespace {ns} {{",
        "",
        "// The supported language codes, in the order the system lists them.",
        "inline constexpr std::array<std::string_view, 5> kSupportedLanguageCodes{"
        + ", ".join(f'"{c}"' for c in LANGUAGE_CODES) + "};",
        "",
        "class AppLocalizations {",
        " public:",
        "  // The language code the table was made for.",
        "  std::string localeCode() const;",
        "",
    ]
    for key in keys:
        lines.append(f"  // {comment_text(key.english)}")
        lines.append(f"  {signature(key)};")
    lines += [
        "",
        " protected:",
        "  explicit AppLocalizations(const ::morvane::TextTable& table) : table_(&table) {}",
        "",
        " private:",
        "  const ::morvane::TextTable* table_;",
        "};",
        "",
    ]
    for code, suffix in LANGUAGES:
        lines += [
            f"class AppLocalizations{suffix} : public AppLocalizations {{",
            " public:",
            f"  AppLocalizations{suffix}();",
            "};",
            "",
        ]
    lines += [
        "// The table of the locale's language code (\"hi\", \"hi_IN\", \"en-IN\"); script and",
        "// country are ignored. Throws UnsupportedLocale for any other language.",
        "AppLocalizations lookupAppLocalizations(std::string_view locale);",
        "",
        f"}}  // namespace {ns}",
        "",
    ]
    return "\n".join(lines)


def generate_tables_header(keys, ns):
    lines = [
        "// Generated from the text catalogue by tools/l10n/generate_texts.py; do not edit.",
        "// The five language tables as data, shared by the generated sources only.",
        "#pragma once",
        "",
        "#include <cstddef>",
        "",
        '#include "l10n/text_table.h"',
        "",
        f"namespace {ns} {{",
        "",
        f"inline constexpr std::size_t kTextKeyCount = {len(keys)};",
    ]
    for code, suffix in LANGUAGES:
        lines.append(f"extern const ::morvane::TextTable kTable{suffix};")
    lines += ["", f"}}  // namespace {ns}", ""]
    return "\n".join(lines)


OPERATION_FILES = 8


def operation_lines(keys, first, last):
    lines = []
    for index in range(first, last):
        key = keys[index]
        head = f"std::string AppLocalizations::{signature(key)[len('std::string '):]}"
        if not key.args:
            lines.append(f"{head} {{ return table_->plain({index}); }}")
            continue
        body = []
        views = []
        for i, (arg_name, arg_type) in enumerate(key.args):
            if arg_type == "int":
                body.append(f"  const std::string digits_{i}_ = ::morvane::wholeNumberText({cxx_name(arg_name)});")
                views.append(f"digits_{i}_")
            else:
                views.append(cxx_name(arg_name))
        if key.selector is not None:
            count = cxx_name(key.args[key.selector][0])
            body.append(f"  return table_->plural({index}, {count}, {{{', '.join(views)}}});")
        else:
            body.append(f"  return table_->message({index}, {{{', '.join(views)}}});")
        lines.append(f"{head} {{")
        lines += body
        lines.append("}")
    return lines


def generate_operations(keys, ns, prefix, part):
    """One of OPERATION_FILES sources with a slice of the operations, so that a large
    catalogue compiles in parallel; the first also holds the classes and the lookup."""
    per_file = -(-len(keys) // OPERATION_FILES)
    first = min(part * per_file, len(keys))
    last = min(first + per_file, len(keys))
    lines = [
        "// Generated from the text catalogue by tools/l10n/generate_texts.py; do not edit.",
        f"// Operations {first} to {last - 1} of AppLocalizations"
        + (", the five table classes and the lookup." if part == 0 else "."),
        f'#include "{prefix}/app_localizations.h"',
        "",
        f'#include "{prefix}/app_localizations_tables.h"',
        '#include "l10n/locale_code.h"',
        "",
        f"namespace {ns} {{",
        "",
    ]
    lines += operation_lines(keys, first, last)
    if part == 0:
        lines += [
            "",
            "std::string AppLocalizations::localeCode() const { return std::string(table_->code); }",
            "",
        ]
        for code, suffix in LANGUAGES:
            lines.append(f"AppLocalizations{suffix}::AppLocalizations{suffix}() : AppLocalizations(kTable{suffix}) {{}}")
        lines += [
            "",
            "AppLocalizations lookupAppLocalizations(std::string_view locale) {",
            "  const std::string code = ::morvane::languageCodeOf(locale);",
        ]
        for code, suffix in LANGUAGES:
            lines.append(f'  if (code == "{code}") return AppLocalizations{suffix}();')
        lines += [
            "  throw ::morvane::UnsupportedLocale(locale);",
            "}",
        ]
    lines += [
        "",
        f"}}  // namespace {ns}",
        "",
    ]
    return "\n".join(lines)


def generate_table(keys, code, suffix, ns, prefix):
    lines = [
        "// Generated from the text catalogue by tools/l10n/generate_texts.py; do not edit.",
        f"// The {code} texts: per key its zero, one and other form; an empty form is absent.",
        f'#include "{prefix}/app_localizations_tables.h"',
        "",
        f"namespace {ns} {{",
        "namespace {",
        "",
        f"constexpr ::morvane::TextForms kForms[] = {{",
    ]
    for index, key in enumerate(keys):
        forms = key.texts[code]
        cells = [cxx_literal(encode(forms[f], key)) if f in forms else '""' for f in FORMS]
        lines.append(f"    // {index} {key.name}")
        lines.append(f"    {{{', '.join(cells)}}},")
    lines += [
        "};",
        "static_assert(std::size(kForms) == kTextKeyCount);",
        "",
        "}  // namespace",
        "",
        f'constinit const ::morvane::TextTable kTable{suffix}{{"{code}", kForms}};',
        "",
        f"}}  // namespace {ns}",
        "",
    ]
    return "\n".join(lines)


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that editing one language rebuilds one table."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--catalogue", required=True, help="folder of the catalogue files")
    parser.add_argument("--out", required=True, help="folder for the generated C++")
    parser.add_argument("--namespace", default="morvane")
    parser.add_argument("--include-prefix", default="l10n", help="folder the generated headers are included from")
    args = parser.parse_args(argv)
    try:
        keys = read_catalogue(args.catalogue)
    except CatalogueError as e:
        print(f"The text catalogue in {args.catalogue} is refused:", file=sys.stderr)
        print(str(e), file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    ns, prefix = args.namespace, args.include_prefix
    outputs = {
        "app_localizations.h": generate_header(keys, ns, prefix),
        "app_localizations_tables.h": generate_tables_header(keys, ns),
    }
    for part in range(OPERATION_FILES):
        outputs[f"app_localizations_ops_{part}.cpp"] = generate_operations(keys, ns, prefix, part)
    for code, suffix in LANGUAGES:
        outputs[f"app_localizations_{code}.cpp"] = generate_table(keys, code, suffix, ns, prefix)
    for name, text in outputs.items():
        write_if_changed(os.path.join(args.out, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
