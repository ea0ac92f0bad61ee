<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tarvo</source>
        <translation>Tietoja Tarvosta</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Writes one e-mail and sends it over SMTP.</source>
        <translation>Kirjoittaa yhden sähköpostiviestin ja lähettää sen SMTP:llä.</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Sähköposti:</translation>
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
        <translation>Verkkosivusto:</translation>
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
        <translation>Versio:</translation>
    </message>
</context>
<context>
    <name>ConnectionForm</name>
    <message>
        <source>Test connection</source>
        <translation>Testaa yhteys</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
</context>
<context>
    <name>FirstStartForm</name>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Tervetuloa Tarvoon</translation>
    </message>
    <message>
        <source>Who sends, and through which server? Tarvo proposes a server for the e-mail address; Test connection tries it without sending anything.</source>
        <translation>Kuka lähettää, ja minkä palvelimen kautta? Tarvo ehdottaa palvelinta sähköpostiosoitteen perusteella; ”Testaa yhteys” kokeilee sitä lähettämättä mitään.</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nimi</translation>
    </message>
    <message>
        <source>E-&amp;mail address</source>
        <translation>Sä&amp;hköpostiosoite</translation>
    </message>
    <message>
        <source>you@example.org</source>
        <translation>sinä@example.org</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>Pa&amp;lvelin</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>P&amp;ortti</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ei mitään</translation>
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
        <translation>&amp;Käyttäjätunnus</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>jätä tyhjäksi, jos kirjautumista ei tarvita</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Testaa yhteys</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Tall&amp;enna</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>Ohit&amp;a</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>&amp;Suojaus</translation>
    </message>
</context>
<context>
    <name>IndicatorForm</name>
    <message>
        <source>Sending</source>
        <translation>Lähetetään</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
</context>
<context>
    <name>MailAddressDlg</name>
    <message>
        <source>Address</source>
        <translation>Osoite</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nimi</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>Osoi&amp;te</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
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
        <translation>&amp;Lähetä</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>L&amp;iitä</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>&amp;Asetukset</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>T&amp;ärkeys</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>Va&amp;staanottaja:</translation>
    </message>
    <message>
        <source>&amp;Cc:</source>
        <translation>&amp;Kopio:</translation>
    </message>
    <message>
        <source>&amp;Bcc:</source>
        <translation>&amp;Piilokopio:</translation>
    </message>
    <message>
        <source>S&amp;ubject:</source>
        <translation>Ai&amp;he:</translation>
    </message>
    <message>
        <source>Attach&amp;ments:</source>
        <translation>Lii&amp;tteet:</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>Ohj&amp;elma</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>T&amp;yökalut</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ohje</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Uusi</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Avaa…</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>&amp;Tallenna luonnos</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Tallenna &amp;nimellä…</translation>
    </message>
    <message>
        <source>Open the s&amp;ent messages folder</source>
        <translation>Avaa lähetettyjen viestien &amp;kansio</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Lopeta</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Asetukset…</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sisältö</translation>
    </message>
    <message>
        <source>&amp;Write to the author</source>
        <translation>&amp;Kirjoita tekijälle</translation>
    </message>
    <message>
        <source>&amp;Brevik website</source>
        <translation>&amp;Brevikin verkkosivusto</translation>
    </message>
    <message>
        <source>&amp;Tarvo website</source>
        <translation>&amp;Tarvon verkkosivusto</translation>
    </message>
    <message>
        <source>&amp;About Tarvo</source>
        <translation>T&amp;ietoja Tarvosta</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>Lisää &amp;tiedostoja…</translation>
    </message>
    <message>
        <source>&amp;Remove this attachment</source>
        <translation>&amp;Poista tämä liite</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Matala</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normaali</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;Korkea</translation>
    </message>
    <message>
        <source>Remove a&amp;ll attachments</source>
        <translation>Poista &amp;kaikki liitteet</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>Lähettä&amp;jä:</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <source>Password</source>
        <translation>Salasana</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
    <message>
        <source>&amp;Remember in the keyring</source>
        <translation>&amp;Muista avainnipussa</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Confirm</source>
        <translation>Vahvista</translation>
    </message>
    <message>
        <source>A mailto: link asks to attach these files:

%1

Attach them to the message?</source>
        <translation>mailto:-linkki pyytää liittämään nämä tiedostot:

%1

Liitetäänkö ne viestiin?</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Liitä</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t attach</source>
        <translation>Ä&amp;lä liitä</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No mail program was found to write to %1.</source>
        <translation>Sähköpostiohjelmaa ei löytynyt viestin kirjoittamiseen osoitteeseen %1.</translation>
    </message>
    <message>
        <source>No program was found to open %1.</source>
        <translation>Ohjelmaa kohteen %1 avaamiseen ei löytynyt.</translation>
    </message>
    <message>
        <source>No web browser was found to open %1.</source>
        <translation>Verkkoselainta kohteen %1 avaamiseen ei löytynyt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Virhe</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Kyllä</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ei</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>&amp;Tallenna luonnos</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Hylkää</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Tiedote</translation>
    </message>
    <message>
        <source>

Before you send it again, check whether it arrived: ask a recipient, or look for it among the mail your account has sent.</source>
        <translation>

Ennen kuin lähetät sen uudelleen, tarkista, menikö se perille: kysy vastaanottajalta tai etsi sitä tilisi lähetetyistä viesteistä.</translation>
    </message>
    <message>
        <source>Recover a message</source>
        <translation>Palauta viesti</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Avaa</translation>
    </message>
    <message>
        <source>&amp;Keep among drafts</source>
        <translation>&amp;Säilytä luonnoksissa</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Poista</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Ei lähetetty</translation>
    </message>
    <message>
        <source>&amp;Keep in the outbox</source>
        <translation>&amp;Säilytä lähtevissä</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Muokkaa</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Mail ser&amp;ver</source>
        <translation>Postipa&amp;lvelin</translation>
    </message>
    <message>
        <source>&amp;SMTP server</source>
        <translation>S&amp;MTP-palvelin</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>Po&amp;rtti</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ei mitään</translation>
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
        <translation>&amp;Käyttäjätunnus</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>jätä tyhjäksi, jos kirjautumista ei tarvita</translation>
    </message>
    <message>
        <source>CA &amp;file</source>
        <translation>&amp;CA-tiedosto</translation>
    </message>
    <message>
        <source>self-hosted servers only</source>
        <translation>vain omat palvelimet</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>Valit&amp;se…</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>Testaa y&amp;hteys</translation>
    </message>
    <message>
        <source>Sen&amp;der</source>
        <translation>Läh&amp;ettäjä</translation>
    </message>
    <message>
        <source>Organi&amp;zation</source>
        <translation>Or&amp;ganisaatio</translation>
    </message>
    <message>
        <source>Attac&amp;hments</source>
        <translation>L&amp;iitteet</translation>
    </message>
    <message>
        <source>Encoding of attachments</source>
        <translation>Liitteiden koodaus</translation>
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
        <translation>&amp;Yleiset</translation>
    </message>
    <message>
        <source>The &amp;Tab key types a tab in the message text</source>
        <translation>&amp;Sarkain lisää viestin tekstiin sarkainmerkin</translation>
    </message>
    <message>
        <source>&amp;Keep a copy of every message sent</source>
        <translation>Säilytä kopio jokaisesta lähetetystä &amp;viestistä</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <translation>&amp;Tili</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>Poist&amp;a tili</translation>
    </message>
    <message>
        <source>optional, e.g. secret-tool lookup host mail.example.org</source>
        <translation>valinnainen, esim. secret-tool lookup host mail.example.org</translation>
    </message>
    <message>
        <source>Identi&amp;ties of the account</source>
        <translation>Tilin i&amp;dentiteetit</translation>
    </message>
    <message>
        <source>Add &amp;identity</source>
        <translation>Li&amp;sää identiteetti</translation>
    </message>
    <message>
        <source>Remove identit&amp;y</source>
        <translation>Poista tä&amp;mä identiteetti</translation>
    </message>
    <message>
        <source>&amp;Reply-To address</source>
        <translation>&amp;Vastausosoite (Reply-To)</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>valinnainen</translation>
    </message>
    <message>
        <source>Signat&amp;ure</source>
        <translation>Allekirjoit&amp;us</translation>
    </message>
    <message>
        <source>Signing &amp;key</source>
        <translation>Alle&amp;kirjoitusavain</translation>
    </message>
    <message>
        <source>the key of the address above</source>
        <translation>yllä olevan osoitteen avain</translation>
    </message>
    <message>
        <source>&amp;New…</source>
        <translation>Lis&amp;ää…</translation>
    </message>
    <message>
        <source>Pass&amp;word command</source>
        <translation>Salasa&amp;nakomento</translation>
    </message>
    <message>
        <source>Login &amp;method</source>
        <translation>Lo&amp;gin-menetelmä</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Nimi</translation>
    </message>
    <message>
        <source>E-mail addre&amp;ss</source>
        <translation>Sä&amp;hköpostiosoite</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;uojaus</translation>
    </message>
    <message>
        <source>Lang&amp;uage (from the next start)</source>
        <translation>&amp;Kieli (seuraavasta käynnistyksestä)</translation>
    </message>
</context>
<context>
    <name>TConnectionVerdict</name>
    <message>
        <source>connecting to %1 (TLS)</source>
        <translation>yhteys palvelimeen %1 (TLS)</translation>
    </message>
    <message>
        <source>connecting to %1</source>
        <translation>yhteys palvelimeen %1</translation>
    </message>
    <message>
        <source>the server&apos;s greeting</source>
        <translation>palvelimen tervehdys</translation>
    </message>
    <message>
        <source>the login (AUTH)</source>
        <translation>kirjautuminen (AUTH)</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>lähetys</translation>
    </message>
    <message>
        <source>the end of the session</source>
        <translation>istunnon loppu</translation>
    </message>
    <message>
        <source>try port 465 with TLS</source>
        <translation>kokeile porttia 465 ja TLS:ää</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS</source>
        <translation>kokeile porttia 587 ja STARTTLS:ää</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS or 465 with TLS</source>
        <translation>kokeile porttia 587 ja STARTTLS:ää tai porttia 465 ja TLS:ää</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired: its administrator must renew it.</source>
        <translation>Palvelimen varmenne on vanhentunut: palvelimen ylläpitäjän on uusittava se.</translation>
    </message>
    <message>
        <source>The certificate is not made out to &quot;%1&quot;: enter the server name exactly as the provider gives it.</source>
        <translation>Varmennetta ei ole myönnetty nimelle ”%1”: kirjoita palvelimen nimi täsmälleen niin kuin palveluntarjoaja sen antaa.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; does not vouch for this certificate: check that it holds the certificate of the CA that signed the server&apos;s.</source>
        <translation>CA-tiedosto ”%1” ei takaa tätä varmennetta: tarkista, että siinä on sen varmentajan varmenne, joka allekirjoitti palvelimen varmenteen.</translation>
    </message>
    <message>
        <source>The certificate is not signed by a known authority. For a self-hosted server, name its CA certificate in the CA file setting.</source>
        <translation>Varmennetta ei ole allekirjoittanut mikään tunnettu varmentaja. Jos ylläpidät palvelinta itse, anna sen CA-varmenne CA-tiedosto-asetuksessa.</translation>
    </message>
    <message>
        <source>The server on port %1 may not speak TLS from the first byte: try STARTTLS on port 587, or None on port 25.</source>
        <translation>Portin %1 palvelin ei ehkä käytä TLS:ää heti ensimmäisestä tavusta: kokeile STARTTLS:ää portissa 587 tai Ei mitään -asetusta portissa 25.</translation>
    </message>
    <message>
        <source>Port 465 expects TLS from the first byte: choose TLS.</source>
        <translation>Portti 465 odottaa TLS:ää heti ensimmäisestä tavusta: valitse TLS.</translation>
    </message>
    <message>
        <source>No answer from %1: the host may be down or the network may drop this port; %2.</source>
        <translation>Ei vastausta palvelimelta %1: kone voi olla alhaalla tai verkko voi estää tämän portin; %2.</translation>
    </message>
    <message>
        <source>The server connected but sent no greeting. If it expects TLS from the first byte (usually on port 465), choose TLS.</source>
        <translation>Yhteys muodostui, mutta palvelin ei lähettänyt tervehdystä. Jos se odottaa TLS:ää heti ensimmäisestä tavusta (yleensä portissa 465), valitse TLS.</translation>
    </message>
    <message>
        <source>Check the user name and the password.</source>
        <translation>Tarkista käyttäjätunnus ja salasana.</translation>
    </message>
    <message>
        <source>The server does not take a session from here now; %1, or ask the provider.</source>
        <translation>Palvelin ei nyt ota vastaan istuntoa täältä; %1, tai kysy palveluntarjoajalta.</translation>
    </message>
    <message>
        <source>The server would not start TLS: try TLS on port 465.</source>
        <translation>Palvelin ei suostunut aloittamaan TLS:ää: kokeile TLS:ää portissa 465.</translation>
    </message>
    <message>
        <source>Check the server name and the security mode.</source>
        <translation>Tarkista palvelimen nimi ja suojaustapa.</translation>
    </message>
    <message>
        <source>Everything before QUIT worked: mail can most likely be sent.</source>
        <translation>Kaikki ennen QUIT-komentoa onnistui: postin lähettäminen onnistuu todennäköisesti.</translation>
    </message>
    <message>
        <source>This server or port does not offer STARTTLS: choose TLS on port 465, or None only on a network you trust.</source>
        <translation>Tämä palvelin tai portti ei tarjoa STARTTLS:ää: valitse TLS portissa 465, tai Ei mitään vain verkossa, johon luotat.</translation>
    </message>
    <message>
        <source>The encrypted session after STARTTLS could not be set up: try TLS on port 465.</source>
        <translation>Salattua istuntoa ei saatu muodostettua STARTTLS:n jälkeen: kokeile TLS:ää portissa 465.</translation>
    </message>
    <message>
        <source>Enter the SMTP server.</source>
        <translation>Anna SMTP-palvelin.</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection: choose STARTTLS or TLS.</source>
        <translation>Salasana lähetetään vain salattua yhteyttä pitkin: valitse STARTTLS tai TLS.</translation>
    </message>
    <message>
        <source>The server offers no login Tarvo can use; if it needs none, leave the user name empty.</source>
        <translation>Palvelin ei tarjoa kirjautumistapaa, jota Tarvo osaa käyttää; jos kirjautumista ei tarvita, jätä käyttäjätunnus tyhjäksi.</translation>
    </message>
    <message>
        <source>Mail can be sent with these settings.</source>
        <translation>Näillä asetuksilla voi lähettää postia.</translation>
    </message>
    <message>
        <source>The server stopped answering; try again later.</source>
        <translation>Palvelin lakkasi vastaamasta; yritä myöhemmin uudelleen.</translation>
    </message>
    <message>
        <source>No server of that name was found: check the server name.</source>
        <translation>Sen nimistä palvelinta ei löytynyt: tarkista palvelimen nimi.</translation>
    </message>
    <message>
        <source>Check the server name and the port; the network may block port %1: %2.</source>
        <translation>Tarkista palvelimen nimi ja portti; verkko voi estää portin %1: %2.</translation>
    </message>
    <message>
        <source>The connection broke off; try again.</source>
        <translation>Yhteys katkesi; yritä uudelleen.</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>Yhteys toimii.</translation>
    </message>
    <message>
        <source>Failed at %1: %2</source>
        <translation>Epäonnistui vaiheessa ”%1”: %2</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>peruttu</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name: choose auto, or a method it offers.</source>
        <translation>Palvelin ei tarjoa asetuksissa nimettyä kirjautumistapaa: valitse ”auto” tai jokin tapa, jota palvelin tarjoaa.</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password, so it may not be the server it claims to be: check the server name, and send nothing through it until its administrator has explained this.</source>
        <translation>Palvelin ei pystynyt osoittamaan tuntevansa salasanaa, joten se ei ehkä ole se palvelin, joksi se esittäytyy. Tarkista palvelimen nimi äläkä lähetä sen kautta mitään, ennen kuin sen ylläpitäjä on selvittänyt asian.</translation>
    </message>
    <message>
        <source>This login method needs Tarvo&apos;s SASL module, which could not be loaded: reinstall Tarvo, or choose auto.</source>
        <translation>Tämä kirjautumistapa tarvitsee Tarvon SASL-moduulin, jota ei voitu ladata: asenna Tarvo uudelleen tai valitse ”auto”.</translation>
    </message>
    <message>
        <source>This login method cannot be used here now (GSSAPI needs a Kerberos ticket: run kinit); or choose auto.</source>
        <translation>Tätä kirjautumistapaa ei voi nyt käyttää täällä (GSSAPI tarvitsee Kerberos-lipun: suorita kinit), tai valitse ”auto”.</translation>
    </message>
</context>
<context>
    <name>TErrorText</name>
    <message>
        <source>Connection refused</source>
        <translation>Yhteys torjuttiin</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Yhteyden aikakatkaisu</translation>
    </message>
    <message>
        <source>No route to the host</source>
        <translation>Koneeseen ei ole reittiä</translation>
    </message>
    <message>
        <source>The network is unreachable</source>
        <translation>Verkkoon ei saada yhteyttä</translation>
    </message>
    <message>
        <source>The network is down</source>
        <translation>Verkko ei ole käytössä</translation>
    </message>
    <message>
        <source>The connection was reset by the server</source>
        <translation>Palvelin katkaisi yhteyden</translation>
    </message>
    <message>
        <source>The connection was aborted</source>
        <translation>Yhteys keskeytyi</translation>
    </message>
    <message>
        <source>The connection was closed</source>
        <translation>Yhteys suljettiin</translation>
    </message>
    <message>
        <source>The address is not available</source>
        <translation>Osoite ei ole käytettävissä</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Yhteys palvelimen %1 porttiin %2 ei onnistu: %3</translation>
    </message>
    <message>
        <source>Host not found: %1</source>
        <translation>Konetta ei löytynyt: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up: %1</source>
        <translation>Salattua yhteyttä ei saatu muodostettua: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up (%1)</source>
        <translation>Salattua yhteyttä ei saatu muodostettua (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired</source>
        <translation>Palvelimen varmenne on vanhentunut</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is made out to another name</source>
        <translation>Palvelimen varmenne on myönnetty toiselle nimelle</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not signed by a trusted authority</source>
        <translation>Palvelimen varmennetta ei ole allekirjoittanut luotettu varmentaja</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS</source>
        <translation>Palvelin ei tarjoa STARTTLS:ää</translation>
    </message>
    <message>
        <source>The server offers no way of logging in that Tarvo can use</source>
        <translation>Palvelin ei tarjoa kirjautumistapaa, jota Tarvo osaa käyttää</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection</source>
        <translation>Salasana lähetetään vain salattua yhteyttä pitkin</translation>
    </message>
    <message>
        <source>No SMTP server is set</source>
        <translation>SMTP-palvelinta ei ole asetettu</translation>
    </message>
    <message>
        <source>The message holds a NUL byte, which SMTP cannot carry</source>
        <translation>Viestissä on NUL-tavu, jota SMTP ei pysty välittämään</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Palvelin ei vastannut ajoissa</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Peruttu</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered.</source>
        <translation>Palvelin ei vahvistanut viestiä; se on ehkä silti toimitettu.</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name</source>
        <translation>Palvelin ei tarjoa asetuksissa nimettyä kirjautumistapaa</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password</source>
        <translation>Palvelin ei pystynyt osoittamaan tuntevansa salasanaa</translation>
    </message>
    <message>
        <source>This login method cannot be used here now</source>
        <translation>Tätä kirjautumistapaa ei voi nyt käyttää täällä</translation>
    </message>
    <message>
        <source>This login method is not available: the SASL module could not be loaded</source>
        <translation>Tämä kirjautumistapa ei ole käytettävissä: SASL-moduulia ei voitu ladata</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>avainnippu ei vastannut ajoissa</translation>
    </message>
    <message>
        <source>The password could not be saved in the keyring: %1</source>
        <translation>Salasanaa ei voitu tallentaa avainnippuun: %1</translation>
    </message>
</context>
<context>
    <name>TPasswordCommand</name>
    <message>
        <source>Cannot run the password command: %1</source>
        <translation>Salasanakomentoa ei voi suorittaa: %1</translation>
    </message>
    <message>
        <source>The password command failed with exit status %1</source>
        <translation>Salasanakomento epäonnistui paluuarvolla %1</translation>
    </message>
    <message>
        <source>The password command was ended by signal %1</source>
        <translation>Salasanakomento päättyi signaaliin %1</translation>
    </message>
    <message>
        <source>Tarvo could not wait for the password command</source>
        <translation>Tarvo ei voinut odottaa salasanakomentoa</translation>
    </message>
    <message>
        <source>The password command printed no password</source>
        <translation>Salasanakomento ei tulostanut salasanaa</translation>
    </message>
</context>
<context>
    <name>TServerProposal</name>
    <message>
        <source>the settings of %1</source>
        <translation>palveluntarjoajan %1 asetukset</translation>
    </message>
    <message>
        <source>a guess</source>
        <translation>arvaus</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS record</source>
        <translation>verkkotunnuksen DNS-tietue</translation>
    </message>
</context>
<context>
    <name>tarvo::TAboutForm</name>
    <message>
        <source>Version: %1</source>
        <translation>Versio: %1</translation>
    </message>
    <message>
        <source>Enter opens it; the context menu copies it.</source>
        <translation>Enter avaa sen; pikavalikko kopioi sen.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAccountEditor</name>
    <message>
        <source>New account</source>
        <translation>Uusi tili</translation>
    </message>
    <message>
        <source>Name of the account (as the From field shows it, e.g. Work):</source>
        <translation>Tilin nimi (kuten Lähettäjä-kenttä sen näyttää, esim. Työ):</translation>
    </message>
    <message>
        <source>Automatic (the strongest both sides know)</source>
        <translation>Automaattinen (vahvin, jonka molemmat osapuolet tuntevat)</translation>
    </message>
    <message>
        <source>Default account</source>
        <translation>Oletustili</translation>
    </message>
    <message>
        <source>There is an account called &quot;%1&quot; already, or the name cannot be used. Choose another name.</source>
        <translation>Tili nimeltä ”%1” on jo olemassa, tai nimeä ei voi käyttää. Valitse toinen nimi.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAttachmentList</name>
    <message>
        <source> (missing)</source>
        <translation> (puuttuu)</translation>
    </message>
    <message>
        <source>1 file, %1</source>
        <translation>1 tiedosto, %1</translation>
    </message>
    <message>
        <source>%1 files, %2</source>
        <translation>%1 tiedostoa, %2</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Liitteet</translation>
    </message>
    <message>
        <source>Enter opens the chosen file; Delete takes it off the message.</source>
        <translation>Enter avaa valitun tiedoston; Delete poistaa sen viestistä.</translation>
    </message>
</context>
<context>
    <name>tarvo::TBvURLLabel</name>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Kopioi osoite</translation>
    </message>
</context>
<context>
    <name>tarvo::TConnectionForm</name>
    <message>
        <source>Testing %1, port %2, security %3</source>
        <translation>Testataan %1, portti %2, suojaus %3</translation>
    </message>
    <message>
        <source>, user %1</source>
        <translation>, käyttäjä %1</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Testataan…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Yhdistetty palvelimeen %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sulje</translation>
    </message>
    <message>
        <source>What the server and Tarvo said</source>
        <translation>Mitä palvelin ja Tarvo sanoivat</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ei mitään</translation>
    </message>
</context>
<context>
    <name>tarvo::TFirstStartForm</name>
    <message>
        <source>Server proposed from %1.</source>
        <translation>Palvelin ehdotettu lähteestä: %1.</translation>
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
        <translation>Liitä tiedostoja</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Kaikki tiedostot (*)</translation>
    </message>
    <message>
        <source>Open a draft</source>
        <translation>Avaa luonnos</translation>
    </message>
    <message>
        <source>Messages (*.eml);;All files (*)</source>
        <translation>Viestit (*.eml);;Kaikki tiedostot (*)</translation>
    </message>
    <message>
        <source>Save the draft as</source>
        <translation>Tallenna luonnos nimellä</translation>
    </message>
    <message>
        <source>Messages (*.eml)</source>
        <translation>Viestit (*.eml)</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>T&amp;ärkeys</translation>
    </message>
    <message>
        <source>Messa&amp;ge</source>
        <translation>&amp;Viesti</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Lähetä</translation>
    </message>
    <message>
        <source>Message text</source>
        <translation>Viestin teksti</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Rivi %1, sarake %2</translation>
    </message>
    <message>
        <source>The To field is empty. Enter the address of at least one recipient.</source>
        <translation>Vastaanottaja-kenttä on tyhjä. Kirjoita vähintään yhden vastaanottajan osoite.</translation>
    </message>
    <message>
        <source>The sender&apos;s e-mail address in the settings is not a valid address: &quot;%1&quot;.
Correct it under Tools &gt; Settings.</source>
        <translation>Asetuksissa oleva lähettäjän osoite ei ole kelvollinen: ”%1”.
Korjaa se kohdassa Työkalut &gt; Asetukset.</translation>
    </message>
    <message>
        <source>The %1 field holds something that is not a valid e-mail address: &quot;%2&quot;.
Correct it and send again.</source>
        <translation>Kentässä %1 on jotain, mikä ei ole kelvollinen sähköpostiosoite: ”%2”.
Korjaa se ja lähetä uudelleen.</translation>
    </message>
    <message>
        <source>The Subject field is empty. Send the message without a subject?</source>
        <translation>Aihe-kenttä on tyhjä. Lähetetäänkö viesti ilman aihetta?</translation>
    </message>
    <message>
        <source>The message text is empty. Send the message without text?</source>
        <translation>Viestin teksti on tyhjä. Lähetetäänkö viesti ilman tekstiä?</translation>
    </message>
    <message>
        <source>The message text mentions an attachment, but no file is attached.
Send the message anyway?</source>
        <translation>Viestin tekstissä mainitaan liite, mutta yhtään tiedostoa ei ole liitetty.
Lähetetäänkö viesti silti?</translation>
    </message>
    <message>
        <source>Not sent: the send was canceled.</source>
        <translation>Ei lähetetty: lähetys peruttiin.</translation>
    </message>
    <message>
        <source>The send was canceled. Nothing was sent.</source>
        <translation>Lähetys peruttiin. Mitään ei lähetetty.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Ei lähetetty.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Yhdistetään palvelimeen %1…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Yhdistetty palvelimeen %1</translation>
    </message>
    <message>
        <source>Preparing the message; a large one may take a few minutes…</source>
        <translation>Viestiä valmistellaan; suuressa viestissä voi kestää muutama minuutti…</translation>
    </message>
    <message>
        <source>Sending the message…</source>
        <translation>Viestiä lähetetään…</translation>
    </message>
    <message>
        <source>Waiting for the server to accept the message…</source>
        <translation>Odotetaan, että palvelin hyväksyy viestin…</translation>
    </message>
    <message>
        <source>The message was sent.</source>
        <translation>Viesti lähetettiin.</translation>
    </message>
    <message>
        <source>The message has changes that were neither sent nor saved.
Save it as a draft?</source>
        <translation>Viestissä on muutoksia, joita ei ole lähetetty eikä tallennettu.
Tallennetaanko se luonnokseksi?</translation>
    </message>
    <message>
        <source>Draft saved at %1.</source>
        <translation>Luonnos tallennettu klo %1.</translation>
    </message>
    <message>
        <source>The message could not be saved automatically: %1</source>
        <translation>Viestiä ei voitu tallentaa automaattisesti: %1</translation>
    </message>
    <message>
        <source>Sent to 1 recipient at %1.</source>
        <translation>Lähetetty 1 vastaanottajalle klo %1.</translation>
    </message>
    <message>
        <source>Sent to %1 recipients at %2.</source>
        <translation>Lähetetty %1 vastaanottajalle klo %2.</translation>
    </message>
    <message>
        <source>The message was sent, but its copy could not be saved in the sent messages folder.
%1</source>
        <translation>Viesti lähetettiin, mutta sen kopiota ei voitu tallentaa lähetettyjen viestien kansioon.
%1</translation>
    </message>
    <message>
        <source>The help page could not be opened: no web browser was found.
The page is %1.</source>
        <translation>Ohjesivua ei voitu avata: verkkoselainta ei löytynyt.
Sivu on %1.</translation>
    </message>
    <message>
        <source>Tarvo %1 – one e-mail, sent over SMTP</source>
        <translation>Tarvo %1 – yksi sähköposti, lähetetty SMTP:llä</translation>
    </message>
    <message>
        <source>S&amp;ign</source>
        <translation>&amp;Allekirjoita</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Salaa</translation>
    </message>
    <message>
        <source>Encrypt is on: the subject is not encrypted.</source>
        <translation>Salaus on päällä: aihetta ei salata.</translation>
    </message>
    <message>
        <source>Nobody has confirmed that this key belongs to %1:

%2

Compare the fingerprint with the one %1 gives you. Encrypt to this key?</source>
        <translation>Kukaan ei ole vahvistanut, että tämä avain kuuluu käyttäjälle %1:

%2

Vertaa sormenjälkeä siihen, jonka %1 antaa sinulle. Salataanko tällä avaimella?</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(ei aihetta)</translation>
    </message>
    <message>
        <source>(no recipients)</source>
        <translation>(ei vastaanottajia)</translation>
    </message>
    <message>
        <source>Tarvo ended before this message was sent or saved.</source>
        <translation>Tarvo sulkeutui ennen kuin tämä viesti lähetettiin tai tallennettiin.</translation>
    </message>
    <message>
        <source>Tarvo ended before this message (%1 of %2) was sent or saved.</source>
        <translation>Tarvo sulkeutui ennen kuin tämä viesti (%1/%2) lähetettiin tai tallennettiin.</translation>
    </message>
    <message>
        <source>%1

Subject: %2
Recipients: %3
Last changed: %4</source>
        <translation>%1

Aihe: %2
Vastaanottajat: %3
Muutettu viimeksi: %4</translation>
    </message>
    <message>
        <source>Sends the message now (Ctrl+Enter).</source>
        <translation>Lähettää viestin nyt (Ctrl+Enter).</translation>
    </message>
    <message>
        <source>Adds files to the message.</source>
        <translation>Liittää viestiin tiedostoja.</translation>
    </message>
    <message>
        <source>The mail server, the sender and the other settings.</source>
        <translation>Postipalvelin, lähettäjä ja muut asetukset.</translation>
    </message>
    <message>
        <source>Space opens the list: low, normal or high.</source>
        <translation>Välilyönti avaa luettelon: matala, normaali tai korkea.</translation>
    </message>
    <message>
        <source>Ctrl+Enter sends the message; Ctrl+Tab moves on to the next control.</source>
        <translation>Ctrl+Enter lähettää viestin; Ctrl+Tab siirtyy seuraavaan säätimeen.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOAuthSignInBox</name>
    <message>
        <source>OAuth2 sign-in</source>
        <translation>OAuth2-kirjautuminen</translation>
    </message>
    <message>
        <source>Sign &amp;in…</source>
        <translation>Kirjau&amp;du sisään…</translation>
    </message>
    <message>
        <source>None: log in with a password</source>
        <translation>Ei käytössä: kirjaudu salasanalla</translation>
    </message>
    <message>
        <source>secret, if any</source>
        <translation>salaisuus, jos on</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>Asiakastunnus</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Asiakassalaisuus</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Tunnus</translation>
    </message>
    <message>
        <source>P&amp;rovider:</source>
        <translation>Pal&amp;veluntarjoaja:</translation>
    </message>
    <message>
        <source>Cancel sign-&amp;in</source>
        <translation>Keskeyt&amp;ä kirjautuminen</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>Odotetaan selainta…</translation>
    </message>
    <message>
        <source>Not signed in: canceled.</source>
        <translation>Ei kirjautunut: peruttu.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Ei kirjautunut.</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Kirjautunut käyttäjänä %1.</translation>
    </message>
    <message>
        <source>Client ID and s&amp;ecret:</source>
        <translation>Asiakastunnus &amp;ja salaisuus:</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxForm</name>
    <message>
        <source>damaged</source>
        <translation>vioittunut</translation>
    </message>
    <message>
        <source>Sent.</source>
        <translation>Lähetetty.</translation>
    </message>
    <message>
        <source>Not sent; it waits for its next try: %1</source>
        <translation>Ei lähetetty; viesti odottaa seuraavaa yritystä: %1</translation>
    </message>
    <message>
        <source>Needs checking: %1</source>
        <translation>Tarkistettava: %1</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Ei lähetetty: %1</translation>
    </message>
    <message>
        <source>It is being sent just now.</source>
        <translation>Viestiä lähetetään parhaillaan.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>odottaa</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>lähetetään</translation>
    </message>
    <message>
        <source>needs checking</source>
        <translation>tarkistettava</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>epäonnistui</translation>
    </message>
    <message>
        <source>Send &amp;now</source>
        <translation>Lähetä &amp;nyt</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Muokkaa</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Poista</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Lähtevät</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Vastaanottajat</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Aihe</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Tries</source>
        <translation>Yritykset</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Viimeisin virhe</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Seuraava yritys</translation>
    </message>
    <message>
        <source>Messages in the outbox</source>
        <translation>Lähtevät viestit</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sulje</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Lähetetään…</translation>
    </message>
    <message>
        <source>Remove the message &quot;%1&quot; to %2 from the outbox? It is not sent.</source>
        <translation>Poistetaanko viesti ”%1” vastaanottajalle %2 lähtevistä? Sitä ei lähetetä.</translation>
    </message>
    <message>
        <source>It is being sent just now; try again when it is done.</source>
        <translation>Viestiä lähetetään parhaillaan; yritä uudelleen, kun se on valmis.</translation>
    </message>
    <message>
        <source>Removed.</source>
        <translation>Poistettu.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxPanel</name>
    <message>
        <source>The settings have no account &quot;%1&quot;.</source>
        <translation>Asetuksissa ei ole tiliä ”%1”.</translation>
    </message>
    <message>
        <source>Send &amp;later</source>
        <translation>Lähetä &amp;myöhemmin</translation>
    </message>
    <message>
        <source>Send a&amp;t…</source>
        <translation>Ajasta lä&amp;hetys…</translation>
    </message>
    <message>
        <source>&amp;Outbox</source>
        <translation>Lähte&amp;vät</translation>
    </message>
    <message>
        <source>Kept in the outbox at %1; it goes in a moment.</source>
        <translation>Siirretty lähteviin klo %1; viesti lähtee hetken kuluttua.</translation>
    </message>
    <message>
        <source>Kept in the outbox; it goes at %1.</source>
        <translation>Siirretty lähteviin; lähetysaika: %1.</translation>
    </message>
    <message>
        <source>The message could not be sent: %1

This may pass. Keep the message in the outbox? It goes by itself in a minute, and later again if need be.</source>
        <translation>Viestiä ei voitu lähettää: %1

Vika voi olla ohimenevä. Säilytetäänkö viesti lähtevissä? Se lähtee itsestään minuutin kuluttua ja tarvittaessa myöhemmin uudelleen.</translation>
    </message>
    <message>
        <source>Not sent: change the message or the settings, then send again.</source>
        <translation>Ei lähetetty: muuta viestiä tai asetuksia ja lähetä sitten uudelleen.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Ei lähetetty.</translation>
    </message>
    <message>
        <source>The message could not be kept in the outbox: %1

It stays in the window.</source>
        <translation>Viestiä ei voitu siirtää lähteviin: %1

Se jää ikkunaan.</translation>
    </message>
    <message>
        <source>Kept in the outbox to be checked: the server may have it.</source>
        <translation>Siirretty lähteviin tarkistettavaksi: palvelin on ehkä saanut sen.</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered. It is kept in the outbox as &quot;needs checking&quot; and is not sent again by itself.

Check whether it arrived (ask a recipient, or look among the mail your account has sent), then send it again from the outbox (Message &gt; Outbox) or remove it.</source>
        <translation>Palvelin ei vahvistanut viestiä; se on ehkä toimitettu. Viesti on lähtevissä tilassa ”tarkistettava”, eikä sitä lähetetä itsestään uudelleen.

Tarkista, tuliko se perille (kysy vastaanottajalta tai katso tilisi lähettämistä viesteistä), ja lähetä se sitten uudelleen lähtevistä (Viesti &gt; Lähtevät) tai poista se.</translation>
    </message>
    <message>
        <source>Kept in the outbox; the next try is at %1.</source>
        <translation>Siirretty lähteviin; seuraava yritys: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
The outbox timer sends them while Tarvo is closed.</source>
        <translation>
            <numerusform>%n viesti odottaa lähtevissä.
Lähtevien ajastin lähettää sen, kun Tarvo on suljettu.</numerusform>
            <numerusform>%n viestiä odottaa lähtevissä.
Lähtevien ajastin lähettää ne, kun Tarvo on suljettu.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
They go when Tarvo starts next, or with &quot;tarvo-cli outbox send&quot;; until then they wait.</source>
        <translation>
            <numerusform>%n viesti odottaa lähtevissä.
Se lähtee, kun Tarvo käynnistetään seuraavan kerran, tai komennolla ”tarvo-cli outbox send”; siihen asti se odottaa.</numerusform>
            <numerusform>%n viestiä odottaa lähtevissä.
Ne lähtevät, kun Tarvo käynnistetään seuraavan kerran, tai komennolla ”tarvo-cli outbox send”; siihen asti ne odottavat.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Tarvo now?</source>
        <translation>Lopetetaanko Tarvo nyt?</translation>
    </message>
    <message>
        <source>The message is being sent just now; try again when it is done.</source>
        <translation>Viestiä lähetetään parhaillaan; yritä uudelleen, kun se on valmis.</translation>
    </message>
    <message>
        <source>Taken out of the outbox to be edited.</source>
        <translation>Otettu lähtevistä muokattavaksi.</translation>
    </message>
    <message>
        <source>A message from the outbox was sent, but its copy could not be saved in the sent messages folder: %1</source>
        <translation>Lähtevien viesti lähetettiin, mutta sen kopiota ei voitu tallentaa lähetettyjen viestien kansioon: %1</translation>
    </message>
    <message>
        <source>This message was kept by tarvo-cli with server options of its own; send it with &quot;tarvo-cli outbox send&quot;.</source>
        <translation>Tämän viestin siirsi lähteviin tarvo-cli omilla palvelinasetuksillaan; lähetä se komennolla ”tarvo-cli outbox send”.</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>Tilille %1 ei annettu salasanaa.</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n waiting</source>
        <translation>
            <numerusform>Lähtevät: %n odottaa</numerusform>
            <numerusform>Lähtevät: %n odottaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to check</source>
        <translation>
            <numerusform>%n tarkistettavana</numerusform>
            <numerusform>%n tarkistettavana</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Avaa lähtevät</translation>
    </message>
</context>
<context>
    <name>tarvo::TPasswordForm</name>
    <message>
        <source>&amp;Password for %1:</source>
        <translation>&amp;Salasana tilille %1:</translation>
    </message>
    <message>
        <source>&amp;Password for %1 on %2:</source>
        <translation>&amp;Salasana tilille %1 palvelimella %2:</translation>
    </message>
</context>
<context>
    <name>tarvo::TSendAtDialog</name>
    <message>
        <source>Send at</source>
        <translation>Ajasta lähetys</translation>
    </message>
    <message>
        <source>The message waits in the outbox and goes at this time (a time past sends it now). Its Date line is the time it goes.</source>
        <translation>Viesti odottaa lähtevissä ja lähtee tähän aikaan (mennyt aika lähettää sen heti). Sen päiväys on lähetyksen aika.</translation>
    </message>
    <message>
        <source>Date and time of sending</source>
        <translation>Lähetyksen päivä ja aika</translation>
    </message>
    <message>
        <source>&amp;Keep to send then</source>
        <translation>&amp;Lähetä silloin</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
</context>
<context>
    <name>tarvo::TSettingsForm</name>
    <message>
        <source>CA certificate</source>
        <translation>CA-varmenne</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Varmenteet (*.pem *.crt *.cer);;Kaikki tiedostot (*)</translation>
    </message>
    <message>
        <source>A login needs an encrypted connection.
Choose STARTTLS or TLS under Security, or leave the User name field empty.</source>
        <translation>Kirjautuminen vaatii salatun yhteyden.
Valitse Suojaus-kohdasta STARTTLS tai TLS, tai jätä Käyttäjätunnus-kenttä tyhjäksi.</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Työpöydän kieli</translation>
    </message>
</context>
<context>
    <name>tarvo::TSpellChecking</name>
    <message>
        <source>&amp;Check Spelling While Typing</source>
        <translation>Tarkista oikeinkirjoitus &amp;kirjoitettaessa</translation>
    </message>
    <message>
        <source>Spell checking is not available</source>
        <translation>Oikeinkirjoituksen tarkistus ei ole käytettävissä</translation>
    </message>
    <message>
        <source>No dictionary installed</source>
        <translation>Sanakirjaa ei ole asennettu</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Ei ehdotuksia</translation>
    </message>
    <message>
        <source>&amp;Add to Dictionary</source>
        <translation>Lisää s&amp;anakirjaan</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>O&amp;hita</translation>
    </message>
    <message>
        <source>Spe&amp;lling</source>
        <translation>Oikeinkirjoitu&amp;s</translation>
    </message>
</context>
</TS>
