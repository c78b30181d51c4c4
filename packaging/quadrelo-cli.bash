# bash completion for quadrelo-cli: commands, options and the values each option accepts, as the
# program itself lists them (quadrelo-cli __complete WORDS...).
_quadrelo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local IFS=$'\n'
    local candidates
    candidates=$("${COMP_WORDS[0]}" __complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null)
    COMPREPLY=($(compgen -W "$candidates" -- "$cur"))
    # Nothing to offer: a file name or a number, as the shell completes them.
    [ ${#COMPREPLY[@]} -eq 0 ] && compopt -o default 2>/dev/null
    return 0
}
complete -F _quadrelo_cli quadrelo-cli
