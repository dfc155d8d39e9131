/*
 * Builds the text of the bash completion script from the tool's command and option tables.
 * BashCompletionScript collects four pieces: the command names offered for the first word, a case
 * for each option that takes a value, a case for each command listing its options when the word
 * starts with '-', and cases keyed "command:position" for positional arguments. These are spliced
 * between the fixed raw-string parts of the script. Offer turns one ArgumentCompletion into a call
 * of one of the shell helpers the script defines.
 */
#include "cli/bash_completion.h"

#include "cli/command_table.h"

namespace marlo {
namespace {

// Joins with single spaces and no leading space; no words give an empty string.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The shell call that offers what the completion allows for the word being typed.
std::string Offer(const ArgumentCompletion& completion) {
    // Extensions win over a glob and words. With extensions, the words follow the quoted extension
    // list: {"ckf", "json"} with {"keyboard"} gives _marlo_files "ckf json" keyboard.
    if (!completion.Extensions.empty())
        return "_marlo_files \"" + Joined(completion.Extensions) + "\" " + Joined(completion.Words);
    if (!completion.Glob.empty())
        return "_marlo_glob \"" + completion.Glob + "\"";
    if (!completion.Words.empty())
        return "_marlo_words " + Joined(completion.Words);
    // ":" is the shell's no-op, so a case with nothing to offer still has a command before its
    // ";;".
    return ":";
}

}  // namespace

std::string BashCompletionScript() {
    std::string commands;
    // Each name is followed by a space, so the line made below reads "_marlo_words show check ...
    // --help --version".
    for (const CommandSpec& command : ToolCommands())
        commands += command.Name + " ";
    std::string valueOptions;
    std::string valueCases;
    for (const OptionSpec& option : ToolOptions()) {
        // A flag takes no value, so the word after it is not its value and gets no case of its
        // own.
        if (option.ValueName.empty())
            continue;
        // The names become one case pattern, such as "--client|--bpp", which the script's position
        // count uses to skip an option's value.
        valueOptions += (valueOptions.empty() ? "" : "|") + option.Name;
        // A case on the previous word: right after a value option only its values are offered, and
        // return stops the option and positional cases from adding more.
        valueCases += "        " + option.Name + ") " + Offer(option.Completion) + "; return ;;\n";
    }
    std::string optionCases;
    std::string positionalCases;
    for (const CommandSpec& command : ToolCommands()) {
        // --help is offered for every command; the space is added only when options come before
        // it.
        optionCases += "        " + command.Name + ") _marlo_words " + Joined(command.Options) +
                       (command.Options.empty() ? "" : " ") + "--help ;;\n";
        // Positions are counted from 0 after the command word, in the order of the command's table
        // entry.
        for (size_t i = 0; i < command.Positional.size(); ++i) {
            const PositionalSpec& positional = command.Positional[i];
            positionalCases += "        " + command.Name + ":" + std::to_string(i) + ") " +
                               Offer(positional.Completion) + " ;;\n";
            if (!positional.Repeats)
                continue;
            // Past a repeating argument a word may be another of it or any that follow.
            ArgumentCompletion any = positional.Completion;
            // Only the extensions and words of the later arguments are merged; their globs are
            // not. For export, "export:0" offers layout files and "export:*" offers .ckf, .json,
            // .bmp, .png, .pdf and .svg names.
            for (size_t later = i + 1; later < command.Positional.size(); ++later) {
                const ArgumentCompletion& next = command.Positional[later].Completion;
                any.Extensions.insert(any.Extensions.end(), next.Extensions.begin(),
                                      next.Extensions.end());
                any.Words.insert(any.Words.end(), next.Words.begin(), next.Words.end());
            }
            positionalCases += "        " + command.Name + ":*) " + Offer(any) + " ;;\n";
            // Arguments after a repeating one get no numbered case; the "*" case, written after
            // the numbered ones so that bash tries those first, covers every later position.
            break;
        }
    }
    // In the script, the position count starts at word 2, skipping the program and the command. A
    // value option also skips the word after it, and other options are not counted.
    return R"(# bash completion for marlo; made from the tool's command table by the build.

_marlo_words() {
    local word
    for word in "$@"; do
        [[ "$word" == "$cur"* ]] && COMPREPLY+=("$word")
    done
}

# File names ending in one of the extensions ("*": any file) and folders, then the given words.
_marlo_files() {
    local extensions="$1" name extension
    shift
    compopt -o filenames 2>/dev/null
    while IFS= read -r name; do
        if [[ -d "$name" || "$extensions" == "*" ]]; then
            COMPREPLY+=("$name")
            continue
        fi
        for extension in $extensions; do
            if [[ "${name,,}" == *."$extension" ]]; then
                COMPREPLY+=("$name")
                break
            fi
        done
    done < <(compgen -f -- "$cur")
    _marlo_words "$@"
}

_marlo_glob() {
    local name
    for name in $1; do
        [[ -e "$name" && "$name" == "$cur"* ]] && COMPREPLY+=("$name")
    done
}

_marlo() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local prev=""
    (( COMP_CWORD > 0 )) && prev="${COMP_WORDS[COMP_CWORD-1]}"
    COMPREPLY=()
    if (( COMP_CWORD == 1 )); then
        _marlo_words )" +
           commands + R"(--help --version
        return
    fi
    local command="${COMP_WORDS[1]}"
    case "$prev" in
)" + valueCases +
           R"(    esac
    if [[ "$cur" == -* ]]; then
        case "$command" in
)" + optionCases +
           R"(        esac
        return
    fi
    # Which positional argument is being typed: words before it that are not options or their
    # values.
    local i position=0
    for (( i = 2; i < COMP_CWORD; i++ )); do
        case "${COMP_WORDS[i]}" in
            )" +
           valueOptions +
           R"() (( i++ )) ;;
            -*) ;;
            *) (( position++ )) ;;
        esac
    done
    case "$command:$position" in
)" + positionalCases +
           R"(    esac
}

complete -F _marlo marlo
)";
}

}  // namespace marlo
