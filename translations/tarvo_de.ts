<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tarvo</source>
        <translation>Über Tarvo</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Writes one e-mail and sends it over SMTP.</source>
        <translation>Schreibt eine E-Mail und sendet sie über SMTP.</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>tarvo@brevik.example</source>
        <translation>tarvo@brevik.example</translation>
    </message>
    <message>
        <source>mailto:tarvo@brevik.example</source>
        <translation>mailto:tarvo@brevik.example</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>https://brevik.example/</source>
        <translation>https://brevik.example/</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
</context>
<context>
    <name>ConnectionForm</name>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>FirstStartForm</name>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Willkommen bei Tarvo</translation>
    </message>
    <message>
        <source>Who sends, and through which server? Tarvo proposes a server for the e-mail address; Test connection tries it without sending anything.</source>
        <translation>Wer sendet, und über welchen Server? Tarvo schlägt zur E-Mail-Adresse einen Server vor; „Verbindung testen“ probiert ihn aus, ohne etwas zu senden.</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>E-&amp;mail address</source>
        <translation>E-&amp;Mail-Adresse</translation>
    </message>
    <message>
        <source>you@example.org</source>
        <translation>sie@example.org</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Server</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>TLS</source>
        <translation>TLS</translation>
    </message>
    <message>
        <source>&amp;User name</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>leer lassen für keine Anmeldung</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Spei&amp;chern</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>Übe&amp;rspringen</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;icherheit</translation>
    </message>
</context>
<context>
    <name>IndicatorForm</name>
    <message>
        <source>Sending</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>MailAddressDlg</name>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>&amp;Adresse</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Anhängen</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;riorität</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>A&amp;n:</translation>
    </message>
    <message>
        <source>&amp;Cc:</source>
        <translation>&amp;Kopie:</translation>
    </message>
    <message>
        <source>&amp;Bcc:</source>
        <translation>&amp;Blindkopie:</translation>
    </message>
    <message>
        <source>S&amp;ubject:</source>
        <translation>Be&amp;treff:</translation>
    </message>
    <message>
        <source>Attach&amp;ments:</source>
        <translation>Anhän&amp;ge:</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>Entwurf &amp;speichern</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>Open the s&amp;ent messages folder</source>
        <translation>Ordner „&amp;Gesendet“ öffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Write to the author</source>
        <translation>An den &amp;Autor schreiben</translation>
    </message>
    <message>
        <source>&amp;Brevik website</source>
        <translation>&amp;Brevik-Website</translation>
    </message>
    <message>
        <source>&amp;Tarvo website</source>
        <translation>&amp;Tarvo-Website</translation>
    </message>
    <message>
        <source>&amp;About Tarvo</source>
        <translation>&amp;Über Tarvo</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>Dateien &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>&amp;Remove this attachment</source>
        <translation>&amp;Diesen Anhang entfernen</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Niedrig</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>N&amp;ormal</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;Hoch</translation>
    </message>
    <message>
        <source>Remove a&amp;ll attachments</source>
        <translation>&amp;Alle Anhänge entfernen</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Remember in the keyring</source>
        <translation>Im Schlüsselbund &amp;speichern</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>A mailto: link asks to attach these files:

%1

Attach them to the message?</source>
        <translation>Ein mailto:-Link möchte diese Dateien anhängen:

%1

Sollen sie an die Nachricht angehängt werden?</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Anhängen</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t attach</source>
        <translation>&amp;Nicht anhängen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No mail program was found to write to %1.</source>
        <translation>Es wurde kein E-Mail-Programm gefunden, um an %1 zu schreiben.</translation>
    </message>
    <message>
        <source>No program was found to open %1.</source>
        <translation>Es wurde kein Programm gefunden, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>No web browser was found to open %1.</source>
        <translation>Es wurde kein Webbrowser gefunden, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>Entwurf &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>

Before you send it again, check whether it arrived: ask a recipient, or look for it among the mail your account has sent.</source>
        <translation>

Bevor Sie sie noch einmal senden, prüfen Sie, ob sie angekommen ist: Fragen Sie einen Empfänger, oder suchen Sie sie unter den gesendeten Nachrichten Ihres Kontos.</translation>
    </message>
    <message>
        <source>Recover a message</source>
        <translation>Nachricht wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Keep among drafts</source>
        <translation>Bei den &amp;Entwürfen behalten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>&amp;Keep in the outbox</source>
        <translation>Im &amp;Postausgang behalten</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Mail ser&amp;ver</source>
        <translation>Mailser&amp;ver</translation>
    </message>
    <message>
        <source>&amp;SMTP server</source>
        <translation>&amp;SMTP-Server</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>TLS</source>
        <translation>TLS</translation>
    </message>
    <message>
        <source>&amp;User name</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>leer lassen für keine Anmeldung</translation>
    </message>
    <message>
        <source>CA &amp;file</source>
        <translation>CA-Dat&amp;ei</translation>
    </message>
    <message>
        <source>self-hosted servers only</source>
        <translation>nur für eigene Server</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>Du&amp;rchsuchen…</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Sen&amp;der</source>
        <translation>Absen&amp;der</translation>
    </message>
    <message>
        <source>Organi&amp;zation</source>
        <translation>O&amp;rganisation</translation>
    </message>
    <message>
        <source>Attac&amp;hments</source>
        <translation>Anhän&amp;ge</translation>
    </message>
    <message>
        <source>Encoding of attachments</source>
        <translation>Kodierung der Anhänge</translation>
    </message>
    <message>
        <source>&amp;MIME</source>
        <translation>&amp;MIME</translation>
    </message>
    <message>
        <source>&amp;UUencode</source>
        <translation>&amp;UUencode</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>A&amp;llgemein</translation>
    </message>
    <message>
        <source>The &amp;Tab key types a tab in the message text</source>
        <translation>Die &amp;Tabulatortaste fügt im Nachrichtentext einen Tabulator ein</translation>
    </message>
    <message>
        <source>&amp;Keep a copy of every message sent</source>
        <translation>Von jeder gesendeten Nachricht eine Kop&amp;ie behalten</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <translation>&amp;Konto</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>Lös&amp;chen</translation>
    </message>
    <message>
        <source>optional, e.g. secret-tool lookup host mail.example.org</source>
        <translation>optional, z. B. secret-tool lookup host mail.example.org</translation>
    </message>
    <message>
        <source>Identi&amp;ties of the account</source>
        <translation>&amp;Identitäten des Kontos</translation>
    </message>
    <message>
        <source>Add &amp;identity</source>
        <translation>Identität hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Remove identit&amp;y</source>
        <translation>Identität ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Reply-To address</source>
        <translation>Ant&amp;wortadresse (Reply-To)</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Signat&amp;ure</source>
        <translation>Signat&amp;ur</translation>
    </message>
    <message>
        <source>Signing &amp;key</source>
        <translation>&amp;Signaturschlüssel</translation>
    </message>
    <message>
        <source>the key of the address above</source>
        <translation>der Schlüssel der Adresse oben</translation>
    </message>
    <message>
        <source>&amp;New…</source>
        <translation>&amp;Hinzufügen…</translation>
    </message>
    <message>
        <source>Pass&amp;word command</source>
        <translation>Pass&amp;wortbefehl</translation>
    </message>
    <message>
        <source>Login &amp;method</source>
        <translation>An&amp;meldemethode</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>E-mail addre&amp;ss</source>
        <translation>E-&amp;Mail-Adresse</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;icherheit</translation>
    </message>
    <message>
        <source>Lang&amp;uage (from the next start)</source>
        <translation>S&amp;prache (ab dem nächsten Start)</translation>
    </message>
</context>
<context>
    <name>TConnectionVerdict</name>
    <message>
        <source>connecting to %1 (TLS)</source>
        <translation>Verbindung zu %1 (TLS)</translation>
    </message>
    <message>
        <source>connecting to %1</source>
        <translation>Verbindung zu %1</translation>
    </message>
    <message>
        <source>the server&apos;s greeting</source>
        <translation>Begrüßung durch den Server</translation>
    </message>
    <message>
        <source>the login (AUTH)</source>
        <translation>Anmeldung (AUTH)</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>the end of the session</source>
        <translation>Ende der Sitzung</translation>
    </message>
    <message>
        <source>try port 465 with TLS</source>
        <translation>versuchen Sie Port 465 mit TLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS</source>
        <translation>versuchen Sie Port 587 mit STARTTLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS or 465 with TLS</source>
        <translation>versuchen Sie Port 587 mit STARTTLS oder 465 mit TLS</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired: its administrator must renew it.</source>
        <translation>Das Zertifikat des Servers ist abgelaufen: Der Administrator des Servers muss es erneuern.</translation>
    </message>
    <message>
        <source>The certificate is not made out to &quot;%1&quot;: enter the server name exactly as the provider gives it.</source>
        <translation>Das Zertifikat ist nicht auf „%1“ ausgestellt: Geben Sie den Servernamen genau so ein, wie ihn der Anbieter angibt.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; does not vouch for this certificate: check that it holds the certificate of the CA that signed the server&apos;s.</source>
        <translation>Die CA-Datei „%1“ bestätigt dieses Zertifikat nicht: Prüfen Sie, ob sie das Zertifikat der Zertifizierungsstelle enthält, die das des Servers signiert hat.</translation>
    </message>
    <message>
        <source>The certificate is not signed by a known authority. For a self-hosted server, name its CA certificate in the CA file setting.</source>
        <translation>Das Zertifikat ist von keiner bekannten Zertifizierungsstelle signiert. Geben Sie für einen selbst betriebenen Server dessen CA-Zertifikat in der Einstellung „CA-Datei“ an.</translation>
    </message>
    <message>
        <source>The server on port %1 may not speak TLS from the first byte: try STARTTLS on port 587, or None on port 25.</source>
        <translation>Der Server auf Port %1 spricht vielleicht nicht vom ersten Byte an TLS: Versuchen Sie STARTTLS auf Port 587 oder „Keine“ auf Port 25.</translation>
    </message>
    <message>
        <source>Port 465 expects TLS from the first byte: choose TLS.</source>
        <translation>Port 465 erwartet TLS vom ersten Byte an: Wählen Sie TLS.</translation>
    </message>
    <message>
        <source>No answer from %1: the host may be down or the network may drop this port; %2.</source>
        <translation>Keine Antwort von %1: Der Rechner ist vielleicht nicht erreichbar, oder das Netz sperrt diesen Port; %2.</translation>
    </message>
    <message>
        <source>The server connected but sent no greeting. If it expects TLS from the first byte (usually on port 465), choose TLS.</source>
        <translation>Die Verbindung steht, aber der Server hat sich nicht gemeldet. Wenn er TLS vom ersten Byte an erwartet (meist auf Port 465), wählen Sie TLS.</translation>
    </message>
    <message>
        <source>Check the user name and the password.</source>
        <translation>Prüfen Sie Benutzernamen und Passwort.</translation>
    </message>
    <message>
        <source>The server does not take a session from here now; %1, or ask the provider.</source>
        <translation>Der Server nimmt von hier aus gerade keine Sitzung an; %1, oder fragen Sie den Anbieter.</translation>
    </message>
    <message>
        <source>The server would not start TLS: try TLS on port 465.</source>
        <translation>Der Server wollte TLS nicht starten: Versuchen Sie TLS auf Port 465.</translation>
    </message>
    <message>
        <source>Check the server name and the security mode.</source>
        <translation>Prüfen Sie den Servernamen und die Sicherheitseinstellung.</translation>
    </message>
    <message>
        <source>Everything before QUIT worked: mail can most likely be sent.</source>
        <translation>Alles vor QUIT hat funktioniert: Mit großer Wahrscheinlichkeit lässt sich E-Mail senden.</translation>
    </message>
    <message>
        <source>This server or port does not offer STARTTLS: choose TLS on port 465, or None only on a network you trust.</source>
        <translation>Dieser Server oder Port bietet kein STARTTLS an: Wählen Sie TLS auf Port 465, oder „Keine“ nur in einem Netz, dem Sie vertrauen.</translation>
    </message>
    <message>
        <source>The encrypted session after STARTTLS could not be set up: try TLS on port 465.</source>
        <translation>Die verschlüsselte Sitzung nach STARTTLS kam nicht zustande: Versuchen Sie TLS auf Port 465.</translation>
    </message>
    <message>
        <source>Enter the SMTP server.</source>
        <translation>Geben Sie den SMTP-Server ein.</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection: choose STARTTLS or TLS.</source>
        <translation>Das Passwort wird nur über eine verschlüsselte Verbindung gesendet: Wählen Sie STARTTLS oder TLS.</translation>
    </message>
    <message>
        <source>The server offers no login Tarvo can use; if it needs none, leave the user name empty.</source>
        <translation>Der Server bietet keine Anmeldung an, die Tarvo verwenden kann; wenn er keine braucht, lassen Sie den Benutzernamen leer.</translation>
    </message>
    <message>
        <source>Mail can be sent with these settings.</source>
        <translation>Mit diesen Einstellungen lässt sich E-Mail senden.</translation>
    </message>
    <message>
        <source>The server stopped answering; try again later.</source>
        <translation>Der Server antwortet nicht mehr; versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>No server of that name was found: check the server name.</source>
        <translation>Es wurde kein Server dieses Namens gefunden: Prüfen Sie den Servernamen.</translation>
    </message>
    <message>
        <source>Check the server name and the port; the network may block port %1: %2.</source>
        <translation>Prüfen Sie Servernamen und Port; vielleicht sperrt das Netz Port %1: %2.</translation>
    </message>
    <message>
        <source>The connection broke off; try again.</source>
        <translation>Die Verbindung ist abgebrochen; versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>Die Verbindung funktioniert.</translation>
    </message>
    <message>
        <source>Failed at %1: %2</source>
        <translation>Fehlgeschlagen beim Schritt „%1“: %2</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name: choose auto, or a method it offers.</source>
        <translation>Der Server bietet die Anmeldeart nicht an, die in den Einstellungen steht: Wählen Sie „auto“ oder eine Art, die er anbietet.</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password, so it may not be the server it claims to be: check the server name, and send nothing through it until its administrator has explained this.</source>
        <translation>Der Server konnte nicht beweisen, dass er das Passwort kennt; er ist also womöglich nicht der Server, der er zu sein vorgibt. Prüfen Sie den Servernamen und senden Sie nichts über ihn, bis sein Administrator dies erklärt hat.</translation>
    </message>
    <message>
        <source>This login method needs Tarvo&apos;s SASL module, which could not be loaded: reinstall Tarvo, or choose auto.</source>
        <translation>Diese Anmeldeart braucht Tarvos SASL-Modul, das nicht geladen werden konnte: Installieren Sie Tarvo neu oder wählen Sie „auto“.</translation>
    </message>
    <message>
        <source>This login method cannot be used here now (GSSAPI needs a Kerberos ticket: run kinit); or choose auto.</source>
        <translation>Diese Anmeldeart ist hier gerade nicht möglich (GSSAPI braucht ein Kerberos-Ticket: führen Sie kinit aus); oder wählen Sie „auto“.</translation>
    </message>
</context>
<context>
    <name>TErrorText</name>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>No route to the host</source>
        <translation>Keine Route zum Rechner</translation>
    </message>
    <message>
        <source>The network is unreachable</source>
        <translation>Das Netz ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The network is down</source>
        <translation>Das Netz ist nicht verfügbar</translation>
    </message>
    <message>
        <source>The connection was reset by the server</source>
        <translation>Der Server hat die Verbindung zurückgesetzt</translation>
    </message>
    <message>
        <source>The connection was aborted</source>
        <translation>Die Verbindung wurde abgebrochen</translation>
    </message>
    <message>
        <source>The connection was closed</source>
        <translation>Die Verbindung wurde geschlossen</translation>
    </message>
    <message>
        <source>The address is not available</source>
        <translation>Die Adresse ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Keine Verbindung zu %1, Port %2: %3</translation>
    </message>
    <message>
        <source>Host not found: %1</source>
        <translation>Rechner nicht gefunden: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up: %1</source>
        <translation>Die verschlüsselte Verbindung kam nicht zustande: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up (%1)</source>
        <translation>Die verschlüsselte Verbindung kam nicht zustande (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired</source>
        <translation>Das Zertifikat des Servers ist abgelaufen</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is made out to another name</source>
        <translation>Das Zertifikat des Servers ist auf einen anderen Namen ausgestellt</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not signed by a trusted authority</source>
        <translation>Das Zertifikat des Servers ist von keiner vertrauenswürdigen Stelle signiert</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS</source>
        <translation>Der Server bietet kein STARTTLS an</translation>
    </message>
    <message>
        <source>The server offers no way of logging in that Tarvo can use</source>
        <translation>Der Server bietet keine Anmeldung an, die Tarvo verwenden kann</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection</source>
        <translation>Das Passwort wird nur über eine verschlüsselte Verbindung gesendet</translation>
    </message>
    <message>
        <source>No SMTP server is set</source>
        <translation>Es ist kein SMTP-Server eingestellt</translation>
    </message>
    <message>
        <source>The message holds a NUL byte, which SMTP cannot carry</source>
        <translation>Die Nachricht enthält ein NUL-Byte, das SMTP nicht übertragen kann</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered.</source>
        <translation>Der Server hat die Nachricht nicht bestätigt; vielleicht wurde sie trotzdem zugestellt.</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name</source>
        <translation>Der Server bietet die Anmeldeart aus den Einstellungen nicht an</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password</source>
        <translation>Der Server konnte nicht beweisen, dass er das Passwort kennt</translation>
    </message>
    <message>
        <source>This login method cannot be used here now</source>
        <translation>Diese Anmeldeart ist hier gerade nicht möglich</translation>
    </message>
    <message>
        <source>This login method is not available: the SASL module could not be loaded</source>
        <translation>Diese Anmeldeart ist nicht verfügbar: Das SASL-Modul konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>der Schlüsselbund hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The password could not be saved in the keyring: %1</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>TPasswordCommand</name>
    <message>
        <source>Cannot run the password command: %1</source>
        <translation>Der Passwortbefehl lässt sich nicht ausführen: %1</translation>
    </message>
    <message>
        <source>The password command failed with exit status %1</source>
        <translation>Der Passwortbefehl ist mit dem Status %1 gescheitert</translation>
    </message>
    <message>
        <source>The password command was ended by signal %1</source>
        <translation>Der Passwortbefehl wurde durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>Tarvo could not wait for the password command</source>
        <translation>Tarvo konnte nicht auf den Passwortbefehl warten</translation>
    </message>
    <message>
        <source>The password command printed no password</source>
        <translation>Der Passwortbefehl hat kein Passwort ausgegeben</translation>
    </message>
</context>
<context>
    <name>TServerProposal</name>
    <message>
        <source>the settings of %1</source>
        <translation>die Einstellungen von %1</translation>
    </message>
    <message>
        <source>a guess</source>
        <translation>eine Vermutung</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS record</source>
        <translation>der DNS-Eintrag der Domain</translation>
    </message>
</context>
<context>
    <name>tarvo::TAboutForm</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Enter opens it; the context menu copies it.</source>
        <translation>Eingabe öffnet ihn; das Kontextmenü kopiert ihn.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAccountEditor</name>
    <message>
        <source>New account</source>
        <translation>Neues Konto</translation>
    </message>
    <message>
        <source>Name of the account (as the From field shows it, e.g. Work):</source>
        <translation>Name des Kontos (wie das Feld „Von“ ihn zeigt, z. B. Arbeit):</translation>
    </message>
    <message>
        <source>Automatic (the strongest both sides know)</source>
        <translation>Automatisch (das stärkste, das beide Seiten kennen)</translation>
    </message>
    <message>
        <source>Default account</source>
        <translation>Standardkonto</translation>
    </message>
    <message>
        <source>There is an account called &quot;%1&quot; already, or the name cannot be used. Choose another name.</source>
        <translation>Es gibt schon ein Konto namens „%1“, oder der Name ist nicht verwendbar. Wählen Sie einen anderen Namen.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAttachmentList</name>
    <message>
        <source> (missing)</source>
        <translation> (fehlt)</translation>
    </message>
    <message>
        <source>1 file, %1</source>
        <translation>1 Datei, %1</translation>
    </message>
    <message>
        <source>%1 files, %2</source>
        <translation>%1 Dateien, %2</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>Enter opens the chosen file; Delete takes it off the message.</source>
        <translation>Eingabe öffnet die gewählte Datei; Entf nimmt sie aus der Nachricht.</translation>
    </message>
</context>
<context>
    <name>tarvo::TBvURLLabel</name>
    <message>
        <source>&amp;Copy address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
</context>
<context>
    <name>tarvo::TConnectionForm</name>
    <message>
        <source>Testing %1, port %2, security %3</source>
        <translation>Teste %1, Port %2, Sicherheit %3</translation>
    </message>
    <message>
        <source>, user %1</source>
        <translation>, Benutzer %1</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Teste…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>What the server and Tarvo said</source>
        <translation>Was Server und Tarvo gesagt haben</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>tarvo::TFirstStartForm</name>
    <message>
        <source>Server proposed from %1.</source>
        <translation>Herkunft des Vorschlags: %1.</translation>
    </message>
</context>
<context>
    <name>tarvo::TFromSelector</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>tarvo::TMainForm</name>
    <message>
        <source>Attach files</source>
        <translation>Dateien anhängen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open a draft</source>
        <translation>Entwurf öffnen</translation>
    </message>
    <message>
        <source>Messages (*.eml);;All files (*)</source>
        <translation>Nachrichten (*.eml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save the draft as</source>
        <translation>Entwurf speichern unter</translation>
    </message>
    <message>
        <source>Messages (*.eml)</source>
        <translation>Nachrichten (*.eml)</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;riorität</translation>
    </message>
    <message>
        <source>Messa&amp;ge</source>
        <translation>Nachri&amp;cht</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Message text</source>
        <translation>Nachrichtentext</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>The To field is empty. Enter the address of at least one recipient.</source>
        <translation>Das Feld „An“ ist leer. Geben Sie die Adresse mindestens eines Empfängers ein.</translation>
    </message>
    <message>
        <source>The sender&apos;s e-mail address in the settings is not a valid address: &quot;%1&quot;.
Correct it under Tools &gt; Settings.</source>
        <translation>Die Absenderadresse in den Einstellungen ist keine gültige Adresse: „%1“.
Korrigieren Sie sie unter Extras &gt; Einstellungen.</translation>
    </message>
    <message>
        <source>The %1 field holds something that is not a valid e-mail address: &quot;%2&quot;.
Correct it and send again.</source>
        <translation>Das Feld „%1“ enthält etwas, das keine gültige E-Mail-Adresse ist: „%2“.
Korrigieren Sie es und senden Sie erneut.</translation>
    </message>
    <message>
        <source>The Subject field is empty. Send the message without a subject?</source>
        <translation>Das Feld „Betreff“ ist leer. Die Nachricht ohne Betreff senden?</translation>
    </message>
    <message>
        <source>The message text is empty. Send the message without text?</source>
        <translation>Der Nachrichtentext ist leer. Die Nachricht ohne Text senden?</translation>
    </message>
    <message>
        <source>The message text mentions an attachment, but no file is attached.
Send the message anyway?</source>
        <translation>Im Nachrichtentext ist von einem Anhang die Rede, aber es ist keine Datei angehängt.
Die Nachricht trotzdem senden?</translation>
    </message>
    <message>
        <source>Not sent: the send was canceled.</source>
        <translation>Nicht gesendet: Das Senden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The send was canceled. Nothing was sent.</source>
        <translation>Das Senden wurde abgebrochen. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Nicht gesendet.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbinde mit %1…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Preparing the message; a large one may take a few minutes…</source>
        <translation>Die Nachricht wird vorbereitet; bei einer großen kann das einige Minuten dauern…</translation>
    </message>
    <message>
        <source>Sending the message…</source>
        <translation>Die Nachricht wird gesendet…</translation>
    </message>
    <message>
        <source>Waiting for the server to accept the message…</source>
        <translation>Warte darauf, dass der Server die Nachricht annimmt…</translation>
    </message>
    <message>
        <source>The message was sent.</source>
        <translation>Die Nachricht wurde gesendet.</translation>
    </message>
    <message>
        <source>The message has changes that were neither sent nor saved.
Save it as a draft?</source>
        <translation>Die Nachricht hat Änderungen, die weder gesendet noch gespeichert wurden.
Als Entwurf speichern?</translation>
    </message>
    <message>
        <source>Draft saved at %1.</source>
        <translation>Entwurf um %1 gespeichert.</translation>
    </message>
    <message>
        <source>The message could not be saved automatically: %1</source>
        <translation>Die Nachricht konnte nicht automatisch gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Sent to 1 recipient at %1.</source>
        <translation>Um %1 an 1 Empfänger gesendet.</translation>
    </message>
    <message>
        <source>Sent to %1 recipients at %2.</source>
        <translation>Um %2 an %1 Empfänger gesendet.</translation>
    </message>
    <message>
        <source>The message was sent, but its copy could not be saved in the sent messages folder.
%1</source>
        <translation>Die Nachricht wurde gesendet, aber ihre Kopie konnte nicht im Ordner der gesendeten Nachrichten gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>The help page could not be opened: no web browser was found.
The page is %1.</source>
        <translation>Die Hilfeseite konnte nicht geöffnet werden: Es wurde kein Webbrowser gefunden.
Die Seite ist %1.</translation>
    </message>
    <message>
        <source>Tarvo %1 – one e-mail, sent over SMTP</source>
        <translation>Tarvo %1 – eine E-Mail, über SMTP gesendet</translation>
    </message>
    <message>
        <source>S&amp;ign</source>
        <translation>Si&amp;gnieren</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <source>Encrypt is on: the subject is not encrypted.</source>
        <translation>Verschlüsseln ist an: Der Betreff wird nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>Nobody has confirmed that this key belongs to %1:

%2

Compare the fingerprint with the one %1 gives you. Encrypt to this key?</source>
        <translation>Niemand hat bestätigt, dass dieser Schlüssel zu %1 gehört:

%2

Vergleichen Sie den Fingerabdruck mit dem, den %1 Ihnen nennt. Mit diesem Schlüssel verschlüsseln?</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(kein Betreff)</translation>
    </message>
    <message>
        <source>(no recipients)</source>
        <translation>(keine Empfänger)</translation>
    </message>
    <message>
        <source>Tarvo ended before this message was sent or saved.</source>
        <translation>Tarvo wurde beendet, bevor diese Nachricht gesendet oder gespeichert wurde.</translation>
    </message>
    <message>
        <source>Tarvo ended before this message (%1 of %2) was sent or saved.</source>
        <translation>Tarvo wurde beendet, bevor diese Nachricht (%1 von %2) gesendet oder gespeichert wurde.</translation>
    </message>
    <message>
        <source>%1

Subject: %2
Recipients: %3
Last changed: %4</source>
        <translation>%1

Betreff: %2
Empfänger: %3
Zuletzt geändert: %4</translation>
    </message>
    <message>
        <source>Sends the message now (Ctrl+Enter).</source>
        <translation>Sendet die Nachricht jetzt (Strg+Eingabe).</translation>
    </message>
    <message>
        <source>Adds files to the message.</source>
        <translation>Hängt Dateien an die Nachricht an.</translation>
    </message>
    <message>
        <source>The mail server, the sender and the other settings.</source>
        <translation>Mailserver, Absender und die übrigen Einstellungen.</translation>
    </message>
    <message>
        <source>Space opens the list: low, normal or high.</source>
        <translation>Die Leertaste öffnet die Liste: niedrig, normal oder hoch.</translation>
    </message>
    <message>
        <source>Ctrl+Enter sends the message; Ctrl+Tab moves on to the next control.</source>
        <translation>Strg+Eingabe sendet die Nachricht; Strg+Tab geht zum nächsten Bedienelement.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOAuthSignInBox</name>
    <message>
        <source>OAuth2 sign-in</source>
        <translation>OAuth2-Anmeldung</translation>
    </message>
    <message>
        <source>Sign &amp;in…</source>
        <translation>&amp;Jetzt anmelden…</translation>
    </message>
    <message>
        <source>None: log in with a password</source>
        <translation>Keine: mit Passwort anmelden</translation>
    </message>
    <message>
        <source>secret, if any</source>
        <translation>ggf. Geheimnis</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>Client-ID</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Client-Geheimnis</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>P&amp;rovider:</source>
        <translation>&amp;Zugang über:</translation>
    </message>
    <message>
        <source>Cancel sign-&amp;in</source>
        <translation>&amp;Warten abbrechen</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>Warten auf den Browser…</translation>
    </message>
    <message>
        <source>Not signed in: canceled.</source>
        <translation>Nicht angemeldet: abgebrochen.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Nicht angemeldet.</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Angemeldet als %1.</translation>
    </message>
    <message>
        <source>Client ID and s&amp;ecret:</source>
        <translation>Client-ID &amp;und Geheimnis:</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxForm</name>
    <message>
        <source>damaged</source>
        <translation>beschädigt</translation>
    </message>
    <message>
        <source>Sent.</source>
        <translation>Gesendet.</translation>
    </message>
    <message>
        <source>Not sent; it waits for its next try: %1</source>
        <translation>Nicht gesendet; die Nachricht wartet auf den nächsten Versuch: %1</translation>
    </message>
    <message>
        <source>Needs checking: %1</source>
        <translation>Zu prüfen: %1</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Nicht gesendet: %1</translation>
    </message>
    <message>
        <source>It is being sent just now.</source>
        <translation>Sie wird gerade gesendet.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>wird gesendet</translation>
    </message>
    <message>
        <source>needs checking</source>
        <translation>zu prüfen</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>Send &amp;now</source>
        <translation>&amp;Jetzt senden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Tries</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Letzter Fehler</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Nächster Versuch</translation>
    </message>
    <message>
        <source>Messages in the outbox</source>
        <translation>Nachrichten im Postausgang</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>Remove the message &quot;%1&quot; to %2 from the outbox? It is not sent.</source>
        <translation>Die Nachricht „%1“ an %2 aus dem Postausgang entfernen? Sie wird dann nicht gesendet.</translation>
    </message>
    <message>
        <source>It is being sent just now; try again when it is done.</source>
        <translation>Sie wird gerade gesendet; versuchen Sie es erneut, wenn das erledigt ist.</translation>
    </message>
    <message>
        <source>Removed.</source>
        <translation>Entfernt.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxPanel</name>
    <message>
        <source>The settings have no account &quot;%1&quot;.</source>
        <translation>Die Einstellungen enthalten kein Konto „%1“.</translation>
    </message>
    <message>
        <source>Send &amp;later</source>
        <translation>Sp&amp;äter senden</translation>
    </message>
    <message>
        <source>Send a&amp;t…</source>
        <translation>Senden &amp;um…</translation>
    </message>
    <message>
        <source>&amp;Outbox</source>
        <translation>&amp;Postausgang</translation>
    </message>
    <message>
        <source>Kept in the outbox at %1; it goes in a moment.</source>
        <translation>Um %1 in den Postausgang gelegt; der Versand folgt gleich.</translation>
    </message>
    <message>
        <source>Kept in the outbox; it goes at %1.</source>
        <translation>In den Postausgang gelegt; Versand: %1.</translation>
    </message>
    <message>
        <source>The message could not be sent: %1

This may pass. Keep the message in the outbox? It goes by itself in a minute, and later again if need be.</source>
        <translation>Die Nachricht konnte nicht gesendet werden: %1

Das kann vorübergehend sein. Die Nachricht im Postausgang behalten? Sie wird in einer Minute von selbst gesendet und bei Bedarf später erneut.</translation>
    </message>
    <message>
        <source>Not sent: change the message or the settings, then send again.</source>
        <translation>Nicht gesendet: Ändern Sie die Nachricht oder die Einstellungen und senden Sie dann erneut.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Nicht gesendet.</translation>
    </message>
    <message>
        <source>The message could not be kept in the outbox: %1

It stays in the window.</source>
        <translation>Die Nachricht konnte nicht in den Postausgang gelegt werden: %1

Sie bleibt im Fenster.</translation>
    </message>
    <message>
        <source>Kept in the outbox to be checked: the server may have it.</source>
        <translation>Zur Prüfung in den Postausgang gelegt: Der Server hat sie womöglich erhalten.</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered. It is kept in the outbox as &quot;needs checking&quot; and is not sent again by itself.

Check whether it arrived (ask a recipient, or look among the mail your account has sent), then send it again from the outbox (Message &gt; Outbox) or remove it.</source>
        <translation>Der Server hat die Nachricht nicht bestätigt; möglicherweise wurde sie zugestellt. Sie liegt im Postausgang als „zu prüfen“ und wird nicht von selbst erneut gesendet.

Prüfen Sie, ob sie angekommen ist (fragen Sie einen Empfänger oder sehen Sie unter den gesendeten Nachrichten Ihres Kontos nach), und senden Sie sie dann aus dem Postausgang erneut (Nachricht &gt; Postausgang) oder entfernen Sie sie.</translation>
    </message>
    <message>
        <source>Kept in the outbox; the next try is at %1.</source>
        <translation>In den Postausgang gelegt; nächster Versuch: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
The outbox timer sends them while Tarvo is closed.</source>
        <translation>
            <numerusform>%n Nachricht wartet im Postausgang.
Der Timer des Postausgangs sendet sie, während Tarvo geschlossen ist.</numerusform>
            <numerusform>%n Nachrichten warten im Postausgang.
Der Timer des Postausgangs sendet sie, während Tarvo geschlossen ist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
They go when Tarvo starts next, or with &quot;tarvo-cli outbox send&quot;; until then they wait.</source>
        <translation>
            <numerusform>%n Nachricht wartet im Postausgang.
Sie wird beim nächsten Start von Tarvo gesendet oder mit „tarvo-cli outbox send“; bis dahin wartet sie.</numerusform>
            <numerusform>%n Nachrichten warten im Postausgang.
Sie werden beim nächsten Start von Tarvo gesendet oder mit „tarvo-cli outbox send“; bis dahin warten sie.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Tarvo now?</source>
        <translation>Tarvo jetzt beenden?</translation>
    </message>
    <message>
        <source>The message is being sent just now; try again when it is done.</source>
        <translation>Die Nachricht wird gerade gesendet; versuchen Sie es erneut, wenn das erledigt ist.</translation>
    </message>
    <message>
        <source>Taken out of the outbox to be edited.</source>
        <translation>Zum Bearbeiten aus dem Postausgang genommen.</translation>
    </message>
    <message>
        <source>A message from the outbox was sent, but its copy could not be saved in the sent messages folder: %1</source>
        <translation>Eine Nachricht aus dem Postausgang wurde gesendet, aber ihre Kopie konnte nicht im Ordner der gesendeten Nachrichten gespeichert werden: %1</translation>
    </message>
    <message>
        <source>This message was kept by tarvo-cli with server options of its own; send it with &quot;tarvo-cli outbox send&quot;.</source>
        <translation>Diese Nachricht hat tarvo-cli mit eigenen Serveroptionen abgelegt; senden Sie sie mit „tarvo-cli outbox send“.</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>Für %1 wurde kein Passwort angegeben.</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n waiting</source>
        <translation>
            <numerusform>Postausgang: %n wartet</numerusform>
            <numerusform>Postausgang: %n warten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to check</source>
        <translation>
            <numerusform>%n zu prüfen</numerusform>
            <numerusform>%n zu prüfen</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Postausgang öffnen</translation>
    </message>
</context>
<context>
    <name>tarvo::TPasswordForm</name>
    <message>
        <source>&amp;Password for %1:</source>
        <translation>&amp;Passwort für %1:</translation>
    </message>
    <message>
        <source>&amp;Password for %1 on %2:</source>
        <translation>&amp;Passwort für %1 auf %2:</translation>
    </message>
</context>
<context>
    <name>tarvo::TSendAtDialog</name>
    <message>
        <source>Send at</source>
        <translation>Senden um</translation>
    </message>
    <message>
        <source>The message waits in the outbox and goes at this time (a time past sends it now). Its Date line is the time it goes.</source>
        <translation>Die Nachricht wartet im Postausgang und wird zu dieser Zeit gesendet (eine vergangene Zeit sendet sie sofort). Als Datum trägt sie die Zeit des Versands.</translation>
    </message>
    <message>
        <source>Date and time of sending</source>
        <translation>Datum und Uhrzeit des Versands</translation>
    </message>
    <message>
        <source>&amp;Keep to send then</source>
        <translation>&amp;Dann senden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>tarvo::TSettingsForm</name>
    <message>
        <source>CA certificate</source>
        <translation>CA-Zertifikat</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Zertifikate (*.pem *.crt *.cer);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A login needs an encrypted connection.
Choose STARTTLS or TLS under Security, or leave the User name field empty.</source>
        <translation>Eine Anmeldung braucht eine verschlüsselte Verbindung.
Wählen Sie unter „Sicherheit“ STARTTLS oder TLS, oder lassen Sie das Feld „Benutzername“ leer.</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Sprache der Arbeitsumgebung</translation>
    </message>
</context>
<context>
    <name>tarvo::TSpellChecking</name>
    <message>
        <source>&amp;Check Spelling While Typing</source>
        <translation>Rechtschreibung beim Tippen &amp;prüfen</translation>
    </message>
    <message>
        <source>Spell checking is not available</source>
        <translation>Die Rechtschreibprüfung ist nicht verfügbar</translation>
    </message>
    <message>
        <source>No dictionary installed</source>
        <translation>Kein Wörterbuch installiert</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>&amp;Add to Dictionary</source>
        <translation>Ins &amp;Wörterbuch aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>Spe&amp;lling</source>
        <translation>Rechtschrei&amp;bung</translation>
    </message>
</context>
</TS>
