#include "tools/common/CommandLine.h"

#include <algorithm>
#include <cstddef>

namespace honokaze {

namespace {

bool isOption(std::wstring_view arg) {
    return arg.size() > 1 && arg.front() == L'-';
}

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
        if (arg == L"--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find(L'=');
        const std::wstring_view typed = std::wstring_view(arg).substr(0, equals);
        std::optional<std::wstring> value;
        if (equals != std::wstring::npos) {
            value = arg.substr(equals + 1);
        }
        const OptionSpec* spec = find(options, typed);
        std::optional<CommandLineFault> fault;
        if (!spec) {
            fault = CommandLineFault::UnknownOption;
        } else {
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
    if (values_.contains(spec.name)) {
        return CommandLineFault::Repeated;
    }
    if (spec.takesValue && !value) {
        return CommandLineFault::MissingValue;
    }
    if (!spec.takesValue && value) {
        return CommandLineFault::UnwantedValue;
    }
    values_.emplace(std::wstring(typed), value.value_or(std::wstring()));
    return std::nullopt;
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
