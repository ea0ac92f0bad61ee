# bash completion for tarvo-cli: its commands, each command's options and their values.

_tarvo_cli() {
    local cur prev command
    _init_completion || return

    command=${words[1]}
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W 'compose send sendmail parse outbox login --help' -- "$cur"))
        return
    fi

    case $prev in
        --body-file | --attach | --config | --eml | --cafile | -o | --output | -C)
            _filedir
            return
            ;;
        --save-attachments)
            _filedir -d
            return
            ;;
        --priority)
            COMPREPLY=($(compgen -W 'low normal high' -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W 'mime uu' -- "$cur"))
            return
            ;;
        --content-type)
            COMPREPLY=($(compgen -W 'text/html text/rtf' -- "$cur"))
            return
            ;;
        --security)
            COMPREPLY=($(compgen -W 'none starttls tls' -- "$cur"))
            return
            ;;
        --auth)
            COMPREPLY=($(compgen -W 'auto plain login cram-md5 scram-sha-1 scram-sha-256 gssapi
                xoauth2 oauthbearer' -- "$cur"))
            return
            ;;
        --host)
            _known_hosts_real -- "$cur"
            return
            ;;
        --from | --from-name | --to | --cc | --bcc | --subject | --header | --port | \
            --timeout | --deadline | --helo | --user | --max-files | --max-message | --at | -f | -F | \
            --password-command | --account)
            return
            ;;
    esac

    local message='--from --from-name --to --cc --bcc --subject --body-file --charset --attach
        --priority --encoding --content-type --header --receipt --config --max-message --account
        --no-signature --help'
    local connection='--host --port --timeout --deadline --helo --security --user --auth --cafile
        --password-command --allow-plain-auth --quiet --verbose'
    case $command in
        compose) COMPREPLY=($(compgen -W "$message --output" -- "$cur")) ;;
        send) COMPREPLY=($(compgen -W "$message $connection --eml --outbox --at" -- "$cur")) ;;
        sendmail) COMPREPLY=($(compgen -W '-t -i -oi -odq -f -F -C --password-command --account --auth --' -- "$cur")) ;;
        outbox)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W 'list send remove --help' -- "$cur"))
            elif [[ ${words[2]} == send ]]; then
                COMPREPLY=($(compgen -W '--all --quiet --verbose --help' -- "$cur"))
            fi
            ;;
        login) COMPREPLY=($(compgen -W '--account --config --timeout --help' -- "$cur")) ;;
        parse)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--json --strict --save-attachments --max-files --help' -- "$cur"))
            else
                _filedir
            fi
            ;;
    esac
}
complete -F _tarvo_cli tarvo-cli
