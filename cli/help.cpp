/*
 * Holds the usage texts of the program and its subcommands as raw string literals, written out
 * byte for byte. Texts that stand alone are views of literals, valid for the whole run; those of
 * compose and send are put together at each call, because both contain the same block of message
 * options. Nothing here is derived from the option tables or the status enums, so a change to an
 * option, a default or a status has to be made in these texts too. Each text ends with its own
 * line break, as the code that prints it adds none.
 */
#include "help.h"

namespace tarvo::cli {

// Goes to two places: RunCli writes it to standard error with status 2 when no word is given, and
// ProgramAnswer copies it for standard output when help is asked for. The commands listed are the
// six keys of the map in Commands, so a new subcommand needs an entry in both. The statuses are
// those of TExitStatus, where 4 has two meanings: esUnconfirmed for a send and esDefects for parse
// --strict. Text starts right after the opening parenthesis, because a line break there would be
// printed as an empty first line.
const std::string_view ProgramUsage =
    R"(Usage: tarvo-cli COMMAND [OPTIONS]

Composes, sends and reads e-mail messages with Tarvo's mail components.

Commands:
  compose   write the composed message text
  send      send a message over SMTP
  parse     read a message and show what it holds
  sendmail  send the message on standard input, as /usr/sbin/sendmail does
  outbox    list, send or remove the messages kept to go later
  login     sign an account in with OAuth2 in the browser (Google, Microsoft)

Run 'tarvo-cli COMMAND --help' for the options of a command, and
'tarvo-cli --version' for the version.
Exit status: 0 done, 1 refused by the server, 2 usage or input error,
3 network error or time-out, 4 sent but not confirmed by the server (it may
have been delivered: check before sending again) or, for parse --strict,
defects found, 74 standard output could not be written, 130 canceled.
)";

namespace {

// Shared by ComposeUsage and SendUsage, so an edit here shows in both. Descriptions start 25
// characters in, the same column as the options those two add around the block; another width
// would break the alignment of the joined text. The quotes need no escaping in a raw literal, but
// a closing parenthesis directly followed by a quote ends it: an example such as "Name (work)"
// would cut the text there and would need a delimiter of its own on the literal.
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
  --account NAME         send through the settings' [account NAME] (default: the
                         account with an identity of --from's address, else
                         [settings])
  --no-signature         leave the identity's signature out of the body
)";

} // namespace

// Returns a string by value, so a caller may pass the result straight on as a view, as RunCompose
// does with CommandLine, where it lives until that call returns; a view kept longer would dangle.
// The shared block is turned into a std::string first, because a literal and a string_view have no
// common +. The empty line that ends the first literal separates compose's own option from that
// block. RunCompose builds this text at every run, with or without --help.
std::string ComposeUsage() {
    return R"(Usage: tarvo-cli compose [message options] -o FILE|-

Writes the composed message text into FILE, or onto standard output for '-'.

  -o, --output FILE      where the text goes

)" + std::string(MessageOptionsText);
}

// Three pieces joined from left to right: the first + already gives a std::string, so the last
// literal can be added as it is. That last literal opens with a line break on purpose: the shared
// block ends its last line, and the extra break makes the empty line before the connection
// options. The options from --host to --allow-plain-auth are the eleven of ServerOptions in
// cli/delivery.h, which a kept message keeps for its later tries; --eml, --outbox, --at, -q and -v
// are not among them, so a new connection option belongs in that table as well as here.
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
  --user NAME            authenticate as NAME; default: the settings' user name
  --auth METHOD          how to log in: auto (the default: the strongest method
                         both sides have), plain, login, cram-md5, scram-sha-1,
                         scram-sha-256, gssapi, xoauth2 or oauthbearer (the
                         password is then an OAuth2 access token); default:
                         the settings' auth
  --password-command CMD run CMD with /bin/sh -c for the password: the first
                         line it prints (default: the settings' passwordcommand)
  --cafile FILE          also trust the CA certificates in FILE (PEM)
  --allow-plain-auth     allow AUTH without TLS, to a loopback host only
  --eml FILE             send this ready message text ('-': standard input)
  --outbox               keep the message in the outbox when the send fails
                         for a reason that may pass (see below)
  --at TIME              keep the message in the outbox to go at TIME: ISO 8601
                         (2025-07-01T09:30, with a zone or in local time) or
                         HH:MM today; a time past sends it now. Its Date line
                         is the time it goes
  -q, --quiet            show no progress
  -v, --verbose          show the address reached and the SMTP dialogue on
                         standard error

Progress goes to standard error when it is a terminal. Ctrl-C cancels the send
(exit status 130; 4 once the whole message is out, as the server may have
taken it). With a user, the password comes from --password-command, else the
TARVO_PASSWORD environment variable, else the settings' passwordcommand, else
it is asked on the terminal without echo. An account that signs in with OAuth2
(oauthprovider=, see tarvo-cli login --help) takes its access token from the
sign-in kept in the keyring instead, unless one of those gives a token.

With --outbox, no network, no connection, a time-out, a connection closed
before the end of the message or a 4xx reply keep the message in the outbox
(tarvo-cli outbox): the exit status is 0 and standard output says
"queued:", the id and why. Recipients a 4xx put off wait there while the others get
the message. A message the server may have taken (no answer after its end) is
kept as needs-checking ("needs-checking: ID: ...", exit status 4) and never sent
again by itself. Any other failure keeps nothing and ends as without --outbox.
)";
}

// A plain view, since parse takes none of the message options and nothing has to be joined. The
// status 4 named for --strict is esDefects, the same number as esUnconfirmed, so a script can tell
// the two apart only by the subcommand it ran. The limit on saved files is plain text here, to be
// kept equal to the value the command uses. The square brackets in the first line show nesting:
// --max-files is offered only together with --save-attachments.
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

// The two statuses at the end follow from ExitStatusFor: a canceled sign-in has kind ekCanceled
// and gives 130, and a time-out has ekTimedOut, which shares 3 with the network errors. The
// setting names, such as oauthprovider=, are written as the user must type them in the settings
// file, so renaming one there means changing it here and in SendUsage, which mentions it too. The
// 300 seconds are this command's own default; the --timeout of send has the same name but another
// meaning and a default of 60.
const std::string_view LoginUsage =
    R"(Usage: tarvo-cli login [--account NAME] [--config FILE] [--timeout SECONDS]

Signs an account in with OAuth2 (the authorization-code flow with PKCE): the
provider's sign-in page opens in the browser (xdg-open, or the command in
TARVO_BROWSER), and its address is printed too, for a terminal without one.
Once you agree there, the browser comes back to Tarvo on 127.0.0.1 and the
refresh token is kept in the desktop's keyring, never in the settings file.
Later sends of the account take their access token from it.

  --account NAME         sign in the settings' [account NAME] (default:
                         [settings])
  --config FILE          settings file (default: the program's settings file)
  --timeout SECONDS      give up when the browser has not come back after this
                         long (default: 300)

The account's section needs username= (the address), oauthprovider= (google
or microsoft) and oauthclientid= (and oauthclientsecret= for Google): Tarvo
ships no client of its own. Register one as a desktop application:
  Google: in the Google Cloud console, APIs & Services, Credentials, create an
    OAuth client ID of type "Desktop app"; it has an ID and a secret.
  Microsoft: in the Microsoft Entra admin center, App registrations, register
    an application with the redirect URI "http://127.0.0.1" of the platform
    "Mobile and desktop applications" (any port matches it) and the delegated
    permission SMTP.Send of Office 365 Exchange Online; it has an ID and no
    secret.
Where no keyring can be reached (cron, a daemon), no sign-in is kept: set a
passwordcommand= that prints an access token instead.
Ctrl-C cancels (exit status 130); a time-out ends with exit status 3.
)";

// The statuses here are those of TSendmailStatus, not the ones ProgramUsage lists, because callers
// of sendmail read the sysexits.h numbers. The same refusal therefore ends differently: with a 535
// reply to the login, send gives 1, while SendmailStatusFor finds 535 / 100 = 5 and a refused
// login, and gives 77. A 550 for a recipient gives 69, and a 450 gives 75. As the text says, 75 is
// left for a message the outbox could not keep, since one that is kept ends with 0.
const std::string_view SendmailUsage =
    R"(Usage: tarvo-cli sendmail [-t] [-i|-oi] [-odq] [-f ADDR] [-F NAME] [-C FILE] [-v]
                          [--] [RCPT...]

Sends the message on standard input to the recipients RCPT, as /usr/sbin/sendmail
does for git send-email, mutt, cron and PHP's mail(); a link to tarvo-cli named
sendmail behaves the same. The server and the login are the settings'.

  -t        also send to the addresses of the To, Cc and Bcc fields
  -i, -oi   a line "." alone is text; without this it ends the message
  -f ADDR   the envelope sender and the From address (default: the settings')
  -F NAME   the sender name of an added From field (default: the settings')
  -C FILE   settings file (default: the program's settings file)
  -odq      keep the message in the outbox without trying to send it
  -v        show the SMTP dialogue on standard error
  --password-command CMD
            run CMD with /bin/sh -c for the password (as send takes it)
  --auth METHOD
            how to log in (as send takes it)
  --account NAME
            send through the settings' [account NAME] (default: the account
            with an identity of -f's address, else of the From field's, else
            [settings])

Bcc fields are never sent; Date, Message-ID and From are added when missing.
Other -o options, -B and -N are accepted and change nothing.
A send that fails for a reason that may pass (a 4xx reply, the network, a
time-out) keeps the message in the outbox, to go later (tarvo-cli outbox), and
exits with 0; so does one the server may have taken, kept as needs-checking.
Exit status (sysexits.h): 0 sent or kept, 64 usage, 65 bad message, 68 unknown
host, 69 refused or wrong settings, 70 internal error, 75 try again later (the
outbox could not keep the message), 77 login refused.
)";

} // namespace tarvo::cli
