/*
 * Splits a raw Windows command line into arguments and sorts arguments into options, operands and
 * at most one fault. splitWindows yields the kind of list that parse takes. parse walks it once,
 * looks each option up in the tool's table and lets take judge and store it; the first fault ends
 * the walk. has and value then read the stored map.
 */
#include "tools/common/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace honokaze {

namespace {

// The size test keeps a lone "-" an operand and spares an empty argument the call to front(),
// which needs a character.
bool isOption(std::wstring_view arg) {
    return arg.size() > 1 && arg.front() == L'-';
}

// The result points into the caller's table, so it lasts only as long as that table. Names match
// exactly, case included.
const OptionSpec* find(std::span<const OptionSpec> options, std::wstring_view name) {
    const auto spec = std::find_if(options.begin(), options.end(),
                                   [&](const OptionSpec& option) { return option.name == name; });
    return spec == options.end() ? nullptr : &*spec;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::wstring>& args,
                               std::span<const OptionSpec> options) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < args.size() && !line.fault_; ++index) {
        const std::wstring& arg = args[index];
        if (optionsEnded || !isOption(arg)) {
            line.operands_.push_back(arg);
            continue;
        }
        // Only the first "--" is swallowed: a later one meets the optionsEnded test above and
        // becomes an operand.
        if (arg == L"--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find(L'=');
        // Without '=' the position is npos and substr takes the whole argument.
        const std::wstring_view typed = std::wstring_view(arg).substr(0, equals);
        std::optional<std::wstring> value;
        // "--out=" gives an empty value that still counts as given, so it is no MissingValue.
        if (equals != std::wstring::npos) {
            value = arg.substr(equals + 1);
        }
        const OptionSpec* spec = find(options, typed);
        std::optional<CommandLineFault> fault;
        if (!spec) {
            fault = CommandLineFault::UnknownOption;
        } else {
            // The next argument is taken whatever it looks like: "--out --lang" gives --out the
            // value "--lang".
            if (spec->takesValue && !value && index + 1 < args.size()) {
                value = args[++index];
            }
            fault = line.take(*spec, typed, std::move(value));
        }
        if (fault) {
            line.fault_ = CommandLineError{*fault, std::wstring(typed)};
        }
    }
    return line;
}

std::optional<CommandLineFault> CommandLine::take(const OptionSpec& spec, std::wstring_view typed,
                                                  std::optional<std::wstring> value) {
    // Tested first, so "--lang en --lang" is told as Repeated, not as MissingValue.
    if (values_.contains(spec.name)) {
        return CommandLineFault::Repeated;
    }
    if (spec.takesValue && !value) {
        return CommandLineFault::MissingValue;
    }
    if (!spec.takesValue && value) {
        return CommandLineFault::UnwantedValue;
    }
    // An option without a value is stored with an empty string, so that has finds it.
    values_.emplace(std::wstring(typed), value.value_or(std::wstring()));
    return std::nullopt;
}

std::vector<std::wstring> CommandLine::splitWindows(std::wstring_view commandLine) {
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    std::size_t at = 0;
    // The program's name: up to the next blank, or inside quotes; backslashes are as typed.
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || !blank(commandLine[at])); ++at) {
        quoted = commandLine[at] == L'"' ? !quoted : quoted;
    }
    std::vector<std::wstring> args;
    for (;;) {
        while (at < commandLine.size() && blank(commandLine[at])) {
            ++at;
        }
        if (at >= commandLine.size()) {
            return args;
        }
        // Pushed even when it stays empty, so a typed "" arrives as an empty argument. A quote
        // left open runs to the end of the line.
        std::wstring arg;
        quoted = false;
        for (; at < commandLine.size() && (quoted || !blank(commandLine[at])); ++at) {
            const wchar_t c = commandLine[at];
            if (c == L'\\') {
                std::size_t run = 0;
                while (at + run < commandLine.size() && commandLine[at + run] == L'\\') {
                    ++run;
                }
                const bool beforeQuote =
                    at + run < commandLine.size() && commandLine[at + run] == L'"';
                const std::size_t after = at + run + 1;
                const bool endsArgument = after >= commandLine.size() || blank(commandLine[after]);
                if (!beforeQuote) {
                    // No quote follows, so the backslashes are plain characters, as in C:\a\b.
                    arg.append(run, L'\\');
                } else if (run % 2 == 0 || (quoted && endsArgument)) {
                    // 2n backslashes and a quote: n of them and the quote's meaning. A closing
                    // quote after an odd run is taken as a folder's last separator.
                    arg.append(run / 2 + run % 2, L'\\');
                    quoted = !quoted;
                    ++at;  // the quote
                } else {
                    // An odd run elsewhere escapes the quote: a\"b has a run of 1 and becomes a"b,
                    // with quoted unchanged.
                    arg.append(run / 2, L'\\');
                    arg += L'"';
                    ++at;  // the quote, as a character
                }
                // Leaves the index on the last character used, the final backslash or the quote
                // after it, because the loop's own ++at still follows.
                at += run - 1;
                continue;
            }
            if (c == L'"') {
                // "" inside quotes stands for one quote.
                if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == L'"') {
                    // The argument stays quoted after the pair: "a""b c" becomes a"b c.
                    arg += L'"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            arg += c;
        }
        args.push_back(std::move(arg));
    }
}

bool CommandLine::has(std::wstring_view option) const {
    return values_.find(option) != values_.end();
}

std::optional<std::wstring> CommandLine::value(std::wstring_view option) const {
    const auto found = values_.find(option);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace honokaze
