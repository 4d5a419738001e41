#!/usr/bin/env python3
"""Fails when a source file uses a standard name without including the standard header that
declares it.

Microsoft's standard library brings in far fewer headers through the others than libstdc++
does, so a file that builds with g++ because <string> happened to pull in <stdexcept> stops
the MSVC build. This check holds every .h and .cpp under the source folders to the rule:

- every `std::name` (and `std::chrono::…`, `std::filesystem::…`) and every C name used
  unqualified (`memcpy(`, `wcslen(`, `INT_MAX`, `errno`, `stderr`, …) must be declared by a
  header the file includes itself, by its own `#include <…>` lines;
- a .cpp also counts the headers its own .h includes directly: `Foo.cpp` may rely on what
  `Foo.h` beside it includes, when it includes that `Foo.h` (a header states the interface's
  needs once; its implementation file need not repeat them). Nothing else is inherited.

A `std::` name missing from the table below is an error too, so a new name is looked up once
and written down here. Comments, string and character literals are not read.

Usage: scripts/check-std-includes.py [FOLDER_OR_FILE …]   (default: the source folders)
       scripts/check-std-includes.py --self-test           (the check's own cases)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_FOLDERS = ["core", "win32", "native", "tools", "fuzz", "bench", "tests"]

# Groups of headers that each declare a name (the standard lists these).
SIZE_T = ["cstddef", "cstdio", "cstdlib", "cstring", "ctime", "cwchar", "cuchar"]
IOS = ["ios", "iostream", "istream", "ostream", "sstream", "fstream", "iomanip"]
RANGE_ACCESS = ["iterator", "array", "deque", "forward_list", "list", "map", "regex", "set",
                "span", "string", "string_view", "unordered_map", "unordered_set", "vector"]
CONTAINERS_ERASE = ["string", "vector", "deque", "list", "forward_list", "map", "set",
                    "unordered_map", "unordered_set"]
INIT_LIST = ["initializer_list", "utility", "string", "string_view", "vector", "array", "map",
             "set", "deque", "list", "forward_list", "unordered_map", "unordered_set",
             "algorithm", "random", "valarray", "regex"]

# std:: names (the first component after std::) and the headers any one of which declares it.
STD_NAMES = {
    # <string>, <string_view>
    **{n: ["string"] for n in ["string", "wstring", "u8string", "u16string", "u32string",
                               "basic_string", "to_string", "to_wstring", "stoi", "stol",
                               "stoul", "stoll", "stoull", "stof", "stod", "getline",
                               "char_traits"]},
    **{n: ["string_view"] for n in ["string_view", "wstring_view", "u8string_view",
                                    "u16string_view", "u32string_view", "basic_string_view"]},
    # containers and vocabulary types
    "vector": ["vector"], "array": ["array"], "map": ["map"], "multimap": ["map"],
    "set": ["set"], "multiset": ["set"], "unordered_map": ["unordered_map"],
    "unordered_set": ["unordered_set"], "deque": ["deque"], "list": ["list"],
    "span": ["span"], "dynamic_extent": ["span"],
    "optional": ["optional"], "nullopt": ["optional"], "nullopt_t": ["optional"],
    "make_optional": ["optional"], "bad_optional_access": ["optional"],
    "variant": ["variant"], "get_if": ["variant"], "holds_alternative": ["variant"],
    "visit": ["variant"], "monostate": ["variant"],
    "tuple": ["tuple"], "make_tuple": ["tuple"], "tie": ["tuple"],
    "get": ["tuple", "utility", "variant", "array"],
    "pair": ["utility"], "make_pair": ["utility"], "exchange": ["utility"],
    "forward": ["utility"], "as_const": ["utility"], "in_range": ["utility"],
    "cmp_less": ["utility"], "cmp_greater": ["utility"], "cmp_equal": ["utility"],
    "move": ["utility", "algorithm"], "swap": ["utility"],
    "initializer_list": INIT_LIST,
    "erase_if": CONTAINERS_ERASE, "erase": CONTAINERS_ERASE,
    # <algorithm>, <numeric>
    **{n: ["algorithm"] for n in [
        "min", "max", "minmax", "clamp", "sort", "stable_sort", "stable_partition", "fill", "fill_n", "copy",
        "copy_n", "copy_if", "find", "find_if", "find_if_not", "count", "count_if", "any_of",
        "all_of", "none_of", "replace", "replace_if", "transform", "unique", "lower_bound",
        "upper_bound", "equal_range", "binary_search", "min_element", "max_element",
        "minmax_element", "reverse", "remove", "remove_if", "equal", "mismatch", "search",
        "for_each", "shuffle", "rotate", "lexicographical_compare"]},
    "remove": ["algorithm", "cstdio"], "ranges": ["algorithm", "ranges", "iterator"],
    "accumulate": ["numeric"], "iota": ["numeric"], "reduce": ["numeric"],
    "partial_sum": ["numeric"], "inner_product": ["numeric"], "gcd": ["numeric"],
    "lcm": ["numeric"], "midpoint": ["numeric"],
    # <iterator>
    "begin": RANGE_ACCESS, "end": RANGE_ACCESS, "cbegin": RANGE_ACCESS, "cend": RANGE_ACCESS,
    "size": RANGE_ACCESS, "ssize": RANGE_ACCESS, "data": RANGE_ACCESS, "empty": RANGE_ACCESS,
    "distance": ["iterator"], "next": ["iterator"], "prev": ["iterator"],
    "advance": ["iterator"], "back_inserter": ["iterator"],
    "istreambuf_iterator": ["iterator"], "ostreambuf_iterator": ["iterator"],
    # <functional>, <memory>, <new>
    "function": ["functional"], "less": ["functional"], "greater": ["functional"],
    "equal_to": ["functional"], "hash": ["functional"], "invoke": ["functional"],
    "ref": ["functional"], "cref": ["functional"], "reference_wrapper": ["functional"],
    "unique_ptr": ["memory"], "make_unique": ["memory"], "shared_ptr": ["memory"],
    "make_shared": ["memory"], "weak_ptr": ["memory"], "addressof": ["memory"],
    "default_delete": ["memory"],
    "bad_alloc": ["new"], "nothrow": ["new"], "launder": ["new"],
    # errors
    **{n: ["stdexcept"] for n in ["runtime_error", "logic_error", "out_of_range",
                                  "invalid_argument", "length_error", "domain_error",
                                  "range_error", "overflow_error", "underflow_error"]},
    "exception": ["exception", "stdexcept"], "exception_ptr": ["exception"],
    "current_exception": ["exception"], "rethrow_exception": ["exception"],
    "terminate": ["exception"], "uncaught_exceptions": ["exception"],
    **{n: ["system_error"] for n in ["error_code", "error_condition", "errc", "system_error",
                                     "generic_category", "system_category",
                                     "error_category", "make_error_code"]},
    # <type_traits>, <limits>, <bit>, <compare>, <concepts>
    "numeric_limits": ["limits"],
    **{n: ["bit"] for n in ["countr_zero", "countl_zero", "countr_one", "countl_one",
                            "popcount", "bit_cast", "bit_width", "bit_ceil", "bit_floor",
                            "has_single_bit", "endian", "rotl", "rotr"]},
    **{n: ["type_traits"] for n in [
        "is_same_v", "is_same", "decay_t", "remove_cvref_t", "is_integral_v", "is_signed_v",
        "is_unsigned_v", "is_enum_v", "underlying_type_t", "enable_if_t", "conditional_t",
        "is_trivially_copyable_v", "is_floating_point_v", "is_pointer_v", "make_unsigned_t",
        "make_signed_t", "is_constant_evaluated", "integral_constant", "true_type",
        "false_type", "is_base_of_v", "is_convertible_v", "invoke_result_t"]},
    "strong_ordering": ["compare"], "weak_ordering": ["compare"],
    "partial_ordering": ["compare"],
    **{n: ["concepts"] for n in ["integral", "floating_point", "same_as", "convertible_to",
                                 "invocable", "signed_integral", "unsigned_integral"]},
    # threads and time
    "atomic": ["atomic"], "atomic_flag": ["atomic"],
    **{n: ["atomic"] for n in ["memory_order", "memory_order_relaxed", "memory_order_acquire",
                               "memory_order_release", "memory_order_acq_rel",
                               "memory_order_seq_cst"]},
    "thread": ["thread"], "jthread": ["thread"], "this_thread": ["thread"],
    "mutex": ["mutex"], "lock_guard": ["mutex"], "unique_lock": ["mutex"],
    "scoped_lock": ["mutex"], "condition_variable": ["condition_variable"],
    "future": ["future"], "promise": ["future"], "async": ["future"],
    "chrono": ["chrono"], "filesystem": ["filesystem"],
    # streams
    "ifstream": ["fstream"], "ofstream": ["fstream"], "fstream": ["fstream"],
    "wifstream": ["fstream"], "wofstream": ["fstream"], "basic_ifstream": ["fstream"],
    "ostringstream": ["sstream"], "istringstream": ["sstream"], "stringstream": ["sstream"],
    "wostringstream": ["sstream"], "wistringstream": ["sstream"],
    "wstringstream": ["sstream"],
    "ostream": ["ostream", "iostream", "sstream", "fstream"],
    "istream": ["istream", "iostream", "sstream", "fstream"],
    "cout": ["iostream"], "cerr": ["iostream"], "cin": ["iostream"], "clog": ["iostream"],
    "wcout": ["iostream"], "wcerr": ["iostream"], "endl": ["ostream", "iostream"],
    "flush": ["ostream", "iostream"],
    "ios": IOS, "ios_base": IOS, "streamsize": IOS, "streamoff": IOS, "hex": IOS, "dec": IOS,
    "oct": IOS, "fixed": IOS, "scientific": IOS, "boolalpha": IOS, "left": IOS, "right": IOS,
    "setw": ["iomanip"], "setfill": ["iomanip"], "setprecision": ["iomanip"],
    "streambuf": ["streambuf", "iostream"],
    # <charconv>, <random>, <regex>, <format>, <locale>
    "from_chars": ["charconv"], "to_chars": ["charconv"], "chars_format": ["charconv"],
    "from_chars_result": ["charconv"], "to_chars_result": ["charconv"],
    **{n: ["random"] for n in ["mt19937", "mt19937_64", "minstd_rand", "random_device",
                               "uniform_int_distribution", "uniform_real_distribution",
                               "bernoulli_distribution", "normal_distribution", "seed_seq",
                               "default_random_engine"]},
    "regex": ["regex"], "wregex": ["regex"], "regex_match": ["regex"],
    "regex_search": ["regex"], "smatch": ["regex"], "wsmatch": ["regex"],
    "format": ["format"], "locale": ["locale"],
    # the C library through its <cxxx> headers
    "size_t": SIZE_T, "ptrdiff_t": ["cstddef"], "nullptr_t": ["cstddef"],
    "max_align_t": ["cstddef"], "byte": ["cstddef"],
    **{n: ["cstdint"] for n in [
        "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
        "uint64_t", "intptr_t", "uintptr_t", "intmax_t", "uintmax_t", "int_least8_t",
        "uint_least8_t", "int_fast32_t", "uint_fast32_t"]},
    **{n: ["cstdio"] for n in ["printf", "fprintf", "snprintf", "sprintf", "puts", "fputs",
                               "fflush", "fopen", "fclose", "fread", "fwrite", "FILE",
                               "fputc", "putchar", "rename", "perror", "vsnprintf",
                               "fgets", "sscanf", "tmpfile", "ferror"]},
    **{n: ["cstring"] for n in ["memcpy", "memmove", "memset", "memcmp", "memchr", "strlen",
                                "strcmp", "strncmp", "strcpy", "strncpy", "strchr", "strrchr",
                                "strstr", "strerror", "strcat"]},
    **{n: ["cwchar"] for n in ["wcslen", "wcscmp", "wcsncmp", "wcscpy", "wcsncpy", "wcschr",
                               "wcsrchr", "wcsstr", "wmemcpy", "wmemset", "wmemcmp",
                               "wcstol", "wcstoul", "wcstod", "swprintf", "wprintf",
                               "fwprintf", "mbstate_t", "wint_t", "wcscat", "wcsncat"]},
    **{n: ["cstdlib"] for n in ["strtod", "strtof", "strtol", "strtoul", "strtoll",
                                "strtoull", "atoi", "atol", "atof", "malloc", "calloc",
                                "realloc", "free", "abort", "exit", "_Exit", "quick_exit",
                                "getenv", "system", "qsort", "bsearch", "rand", "srand",
                                "labs", "llabs", "div", "EXIT_SUCCESS", "EXIT_FAILURE"]},
    "abs": ["cstdlib", "cmath"],
    **{n: ["cmath"] for n in ["floor", "ceil", "round", "lround", "llround", "trunc", "fmod",
                              "sqrt", "pow", "hypot", "isfinite", "isnan", "isinf", "fabs",
                              "nextafter", "log", "log2", "log10", "exp", "sin", "cos",
                              "atan2", "modf", "frexp", "ldexp", "remainder", "copysign",
                              "nearbyint", "rint", "lrint", "signbit", "fmin", "fmax"]},
    **{n: ["cctype"] for n in ["isdigit", "isspace", "isalpha", "isalnum", "isupper",
                               "islower", "isxdigit", "isprint", "iscntrl", "ispunct",
                               "toupper", "tolower"]},
    **{n: ["cwctype"] for n in ["iswspace", "iswdigit", "iswalpha", "iswalnum", "iswupper",
                                "iswlower", "towupper", "towlower", "iswprint"]},
    **{n: ["ctime"] for n in ["time", "time_t", "clock", "clock_t", "localtime", "gmtime",
                              "strftime", "mktime", "tm"]},
}

# Names of the C library used without std::, with the headers that declare them (a C
# library header spelt <xxx.h> counts as its <cxxx>). Functions count only when called.
C_FUNCTIONS = {n: h for n, h in STD_NAMES.items()
               if n in {"memcpy", "memmove", "memset", "memcmp", "memchr", "strlen", "strcmp",
                        "strncmp", "strcpy", "strncpy", "strchr", "strrchr", "strstr",
                        "strerror", "strcat", "wcslen", "wcscmp", "wcsncmp", "wcscpy",
                        "wcsncpy", "wcschr", "wcsrchr", "wcsstr", "wmemcpy", "wmemset",
                        "wmemcmp", "wcstol", "wcstoul", "wcstod", "swprintf", "wprintf",
                        "fwprintf", "wcscat", "wcsncat", "printf", "fprintf", "snprintf",
                        "sprintf", "puts", "fputs", "fflush", "fopen", "fclose", "fread",
                        "fwrite", "perror", "vsnprintf", "fgets", "sscanf", "strtod",
                        "strtol", "strtoul", "strtoll", "strtoull", "atoi", "atol", "atof",
                        "malloc", "calloc", "realloc", "free", "abort", "exit", "getenv",
                        "qsort", "bsearch", "isdigit", "isspace", "isalpha", "isalnum",
                        "iswspace", "iswdigit", "towupper", "towlower", "toupper", "tolower",
                        "sqrt", "pow", "fabs", "floor", "ceil", "lround", "fmod", "hypot"}}
C_WORDS = {
    **{n: ["cstdint"] for n in [
        "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
        "uint64_t", "intptr_t", "uintptr_t", "intmax_t", "uintmax_t", "INT8_MAX", "INT16_MAX",
        "INT32_MAX", "INT64_MAX", "INT32_MIN", "INT64_MIN", "UINT8_MAX", "UINT16_MAX",
        "UINT32_MAX", "UINT64_MAX", "SIZE_MAX", "PTRDIFF_MAX", "INTPTR_MAX", "UINTPTR_MAX"]},
    **{n: ["climits"] for n in ["INT_MAX", "INT_MIN", "UINT_MAX", "LONG_MAX", "LONG_MIN",
                                "ULONG_MAX", "LLONG_MAX", "LLONG_MIN", "ULLONG_MAX",
                                "SHRT_MAX", "SHRT_MIN", "USHRT_MAX", "CHAR_BIT", "CHAR_MAX",
                                "SCHAR_MAX", "UCHAR_MAX"]},
    **{n: ["cfloat"] for n in ["DBL_MAX", "DBL_MIN", "DBL_EPSILON", "FLT_MAX", "FLT_EPSILON"]},
    **{n: ["cwchar"] for n in ["WCHAR_MAX", "WCHAR_MIN", "WEOF", "mbstate_t", "wint_t"]},
    **{n: ["cerrno"] for n in ["errno", "EIO", "EINVAL", "ENOENT", "EACCES", "EPERM", "ERANGE",
                               "ENOSPC", "EEXIST", "EBUSY", "ENOTDIR", "EISDIR", "EROFS",
                               "ENAMETOOLONG", "EILSEQ", "E2BIG", "ENOMEM", "EAGAIN"]},
    **{n: ["cstdio"] for n in ["stdout", "stderr", "stdin", "FILE", "EOF", "BUFSIZ"]},
    **{n: ["cstdlib"] for n in ["EXIT_SUCCESS", "EXIT_FAILURE", "RAND_MAX"]},
    "size_t": SIZE_T, "ptrdiff_t": ["cstddef"], "offsetof": ["cstddef"],
    "NULL": SIZE_T + ["clocale"],
    "assert": ["cassert"], "va_list": ["cstdarg"], "va_start": ["cstdarg"],
    "va_end": ["cstdarg"], "HUGE_VAL": ["cmath"], "NAN": ["cmath"], "INFINITY": ["cmath"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
STD_USE = re.compile(r"(?<![A-Za-z0-9_:])(?:::)?std::([A-Za-z_][A-Za-z0-9_]*)")
WORD = re.compile(r"(?<![A-Za-z0-9_.:>])(?:::)?([A-Za-z_][A-Za-z0-9_]*)(\s*\()?")
RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^()\\\s]{0,16})\(')
MEMBER_OR_DECL = re.compile(r"(?:\b(?:struct|class|enum|union|namespace)\s+|->\s*|\.\s*)$")
# A function of that name being declared (a member "void exit();"): a type name before it.
DECLARED = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*[*&]*\s+$")
NOT_A_TYPE = {"return", "else", "do", "throw", "case", "co_return", "co_yield", "new", "delete",
              "sizeof", "not", "and", "or"}


def strip_comments_and_literals(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif (m := RAW_STRING.match(text, i)) and (i == 0 or not
                                                   (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = ")" + m.group(1) + '"'
            j = text.find(end, m.end())
            j = n if j < 0 else j + len(end)
            out.append(' ""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and text[i - 1] not in "LuU8":
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(' ""')
            i = j + 1
        elif c == "#" and text[text.rfind("\n", 0, i) + 1:i].strip() == "" and \
                re.match(r"#\s*include\b", text[i:i + 32]):
            # An include line: its header names are read apart.
            j = text.find("\n", i)
            i = n if j < 0 else j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def standard_includes(text):
    return {m.group(2).strip() for m in INCLUDE.finditer(text) if m.group(1) == "<"}


def c_header_alias(header):
    """<string.h> stands for <cstring>, and so on."""
    return "c" + header[:-2] if header.endswith(".h") else header


def own_header(path, text):
    """The .h beside a .cpp of the same name, when the .cpp includes it."""
    if path.suffix != ".cpp":
        return None
    header = path.with_suffix(".h")
    if not header.exists():
        return None
    for m in INCLUDE.finditer(text):
        if m.group(1) == '"' and (ROOT / m.group(2)).resolve() == header.resolve():
            return header
    return None


def check_file(path):
    text = path.read_text(encoding="utf-8")
    have = standard_includes(text)
    header = own_header(path, text)
    if header is not None:
        have |= standard_includes(header.read_text(encoding="utf-8"))
    have |= {c_header_alias(h) for h in have}
    code = strip_comments_and_literals(text)
    shown = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
    problems = []
    reported = set()

    def need(line, name, headers, what):
        if name not in reported and not any(h in have for h in headers):
            reported.add(name)
            wanted = " or ".join(f"<{h}>" for h in headers[:3])
            problems.append(f"{shown}:{line}: {what} needs {wanted}")

    for m in STD_USE.finditer(code):
        name = m.group(1)
        line = code.count("\n", 0, m.start()) + 1
        headers = STD_NAMES.get(name)
        if headers is None and name not in reported:
            reported.add(name)
            problems.append(f"{shown}:{line}: std::{name} is not in the table "
                            "of scripts/check-std-includes.py: add it with its header")
        elif headers is not None:
            need(line, name, headers, f"std::{name}")
    for m in WORD.finditer(code):
        name, call = m.group(1), m.group(2)
        if m.start() >= 5 and code[m.start() - 5:m.start()] == "std::":
            continue
        if MEMBER_OR_DECL.search(code[max(0, m.start() - 12):m.start()]):
            continue
        if call and name not in C_WORDS:
            declared = DECLARED.search(code[max(0, m.start() - 40):m.start()])
            if declared and declared.group(1) not in NOT_A_TYPE:
                continue
        headers = C_WORDS.get(name) or (C_FUNCTIONS.get(name) if call else None)
        if headers is not None:
            need(code.count("\n", 0, m.start()) + 1, name, headers, name)
    return problems


def source_files(arguments):
    for argument in arguments or DEFAULT_FOLDERS:
        target = (ROOT / argument) if not pathlib.Path(argument).is_absolute() else \
            pathlib.Path(argument)
        if target.is_file():
            yield target
        else:
            yield from sorted(p for p in target.rglob("*") if p.suffix in (".h", ".cpp"))


# What the check must tell apart, run first with --self-test: source text, and the names it
# must report (in order), each with the header it names first.
SELF_TEST = [
    ('#include <string>\nstd::string s; std::vector<int> v;', ["std::vector"]),
    ('std::out_of_range e("std::vector"); // std::map\n/* std::set */', ["std::out_of_range"]),
    ('auto r = R"x(std::array ")" memcpy( )x"; char c = \'"\'; int n = 1\'000;', []),
    ('#include <cstring>\nvoid f() { memcpy(a, b, 1); wcslen(L"x"); }', ["wcslen"]),
    ('int m = INT_MAX; obj.free(); p->exit(); struct S { void exit(); };', ["INT_MAX"]),
    ('#include <string.h>\nvoid f() { std::memcpy(a, b, 1); }', []),
    ('std::chrono::milliseconds d; std::filesystem::path p;', ["std::chrono", "std::filesystem"]),
    ('std::no_such_name x;', ["std::no_such_name"]),
]


def self_test():
    import tempfile
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for text, expected in SELF_TEST:
            path = pathlib.Path(folder) / "case.cpp"
            path.write_text(text, encoding="utf-8")
            found = [p.split(": ", 1)[1].split(" ", 1)[0] for p in check_file(path)]
            if found != expected:
                print(f"check-std-includes self-test: {text!r} gave {found}, not {expected}")
                failures += 1
    return 1 if failures else 0


def main(arguments):
    if arguments == ["--self-test"]:
        return self_test()
    problems = [problem for path in source_files(arguments) for problem in check_file(path)]
    for problem in problems:
        print(problem)
    if problems:
        print("check-std-includes: standard names used without their header (first use in "
              "each file shown)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
