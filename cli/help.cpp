#include "help.h"

namespace tarvo::cli {

const std::string_view ProgramUsage =
    R"(Usage: tarvo-cli COMMAND [OPTIONS]

Composes, sends and reads e-mail messages with Tarvo's mail components.

Commands:
  compose   write the composed message text
  send      send a message over SMTP
  parse     read a message and show what it holds
  sendmail  send the message on standard input, as /usr/sbin/sendmail does

Run 'tarvo-cli COMMAND --help' for the options of a command, and
'tarvo-cli --version' for the version.
Exit status: 0 done, 1 refused by the server, 2 usage or input error,
3 network error or time-out, 4 sent but not confirmed by the server (it may
have been delivered: check before sending again) or, for parse --strict,
defects found, 74 standard output could not be written, 130 canceled.
)";

namespace {

constexpr std::string_view MessageOptionsText = R"(Message options:
  --from ADDR            sender, "Name <addr>" or addr (default: the settings')
  --from-name NAME       sender name (default: the name in --from, else the settings')
  --to ADDR              recipients, "Name <addr>" or addr; repeatable, a list
                         separated by "," or ";" is split
  --cc ADDR              copy recipients, as --to
  --bcc ADDR             blind-copy recipients, as --to
  --subject TEXT         subject
  --body-file FILE       body text, '-' for standard input (default: standard
                         input when it is not a terminal, else an empty body);
                         UTF-8 without a NUL byte, unless --charset says otherwise
  --charset NAME         charset of the body text, such as windows-1252 (default:
                         the settings' charset=, else UTF-8)
  --attach FILE          attach a file; repeatable
  --priority LEVEL       low, normal (default) or high
  --encoding KIND        attachments as mime or uu (default: the settings')
  --content-type TYPE    send the body as text/html or text/rtf
  --header "Name: value" add a header line; repeatable
  --receipt              ask for a return receipt
  --config FILE          settings file (default: the program's settings file)
  --max-message SIZE     read the body and the files up to SIZE bytes in all, K, M
                         or G may follow (default: the settings' maxmessage, 1G)
)";

} // namespace

std::string ComposeUsage() {
    return R"(Usage: tarvo-cli compose [message options] -o FILE|-

Writes the composed message text into FILE, or onto standard output for '-'.

  -o, --output FILE      where the text goes

)" + std::string(MessageOptionsText);
}

std::string SendUsage() {
    return R"(Usage: tarvo-cli send [message options] [connection options]
       tarvo-cli send --eml FILE|- [--from ADDR] --to ADDR... [connection options]

Sends a message over SMTP: one built from the message options, or with --eml a
ready message text as it is, to the envelope's --from and --to (--cc, --bcc).

)" + std::string(MessageOptionsText) +
           R"(
Connection options:
  --host HOST            SMTP server: a name, an IPv4 or an IPv6 address (::1 or
                         [::1]); default: the settings' host
  --port PORT            its port (default: the settings' port)
  --timeout SECONDS      give up after this long without progress (default: 60)
  --deadline SECONDS     give up when the whole send takes longer (default: none)
  --helo NAME            the name sent with EHLO or HELO (default: this host's
                         name)
  --security MODE        none (no TLS), starttls (STARTTLS after EHLO) or
                         tls (TLS from the first byte); default: the settings'
  --user NAME            authenticate as NAME (AUTH PLAIN or LOGIN); default:
                         the settings' user name
  --cafile FILE          also trust the CA certificates in FILE (PEM)
  --allow-plain-auth     allow AUTH without TLS, to a loopback host only
  --eml FILE             send this ready message text ('-': standard input)
  -q, --quiet            show no progress
  -v, --verbose          show the address reached and the SMTP dialogue on
                         standard error

Progress goes to standard error when it is a terminal. Ctrl-C cancels the send
(exit status 130; 4 once the whole message is out, as the server may have
taken it). With a user, the password comes from the TARVO_PASSWORD
environment variable, else it is asked on the terminal without echo.
)";
}

const std::string_view ParseUsage =
    R"(Usage: tarvo-cli parse FILE|- [--json] [--strict] [--save-attachments DIR [--max-files N]]

Reads a message text (standard input for '-') and shows what it holds: a short
summary, or with --json one JSON object. What the parser recovered from (a
boundary never found or closed, a part cut short or not decoded, an encoded word
or a header line it could not take) is listed as defects.

  --json                   print the message as one JSON object
  --strict                 exit with status 4 when the message has defects
  --save-attachments DIR   write each attachment into DIR under its file name,
                           made safe; an existing file is never overwritten,
                           and each file appears whole or not at all
  --max-files N            save at most N files (default 1000); a message with
                           more attachments saves none
)";

const std::string_view SendmailUsage =
    R"(Usage: tarvo-cli sendmail [-t] [-i|-oi] [-f ADDR] [-F NAME] [-C FILE] [-v] [--] [RCPT...]

Sends the message on standard input to the recipients RCPT, as /usr/sbin/sendmail
does for git send-email, mutt, cron and PHP's mail(); a link to tarvo-cli named
sendmail behaves the same. The server and the login are the settings'.

  -t        also send to the addresses of the To, Cc and Bcc fields
  -i, -oi   a line "." alone is text; without this it ends the message
  -f ADDR   the envelope sender and the From address (default: the settings')
  -F NAME   the sender name of an added From field (default: the settings')
  -C FILE   settings file (default: the program's settings file)
  -v        show the SMTP dialogue on standard error

Bcc fields are never sent; Date, Message-ID and From are added when missing.
Other -o options, -B and -N are accepted and change nothing.
Exit status (sysexits.h): 0 sent, 64 usage, 65 bad message, 68 unknown host,
69 refused or wrong settings, 70 internal error, 75 try again later (a 4xx
reply, the network, a time-out), 77 login refused.
)";

} // namespace tarvo::cli
