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
        <source>S&amp;ecurity</source>
        <translation>&amp;Suojaus</translation>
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
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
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
        <translation>&amp;Työkalut</translation>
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
        <source>Remove &amp;all attachments</source>
        <translation>Poista &amp;kaikki liitteet</translation>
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
        <source>&amp;Remember in keyring</source>
        <translation>&amp;Muista avainnipussa</translation>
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
        <translation>&amp;SMTP-palvelin</translation>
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
        <source>S&amp;ecurity</source>
        <translation>S&amp;uojaus</translation>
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
        <translation>CA-tie&amp;dosto</translation>
    </message>
    <message>
        <source>self-hosted servers only</source>
        <translation>vain omat palvelimet</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>Sel&amp;aa…</translation>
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
        <source>&amp;Name</source>
        <translation>&amp;Nimi</translation>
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
        <source>Ne&amp;w…</source>
        <translation>Lis&amp;ää…</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>Poist&amp;a tili</translation>
    </message>
    <message>
        <source>Password co&amp;mmand</source>
        <translation>Salasanako&amp;mento</translation>
    </message>
    <message>
        <source>optional, e.g. secret-tool lookup host mail.example.org</source>
        <translation>valinnainen, esim. secret-tool lookup host mail.example.org</translation>
    </message>
    <message>
        <source>Log&amp;in method</source>
        <translation>Kir&amp;jautumistapa</translation>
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
        <translation>Poista identi&amp;teetti</translation>
    </message>
    <message>
        <source>E-&amp;mail address</source>
        <translation>Sä&amp;hköpostiosoite</translation>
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
        <source>La&amp;nguage (from the next start)</source>
        <translation>&amp;Kieli (seuraavasta käynnistyksestä)</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>avainnippu ei vastannut ajoissa</translation>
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
        <source>Tarvo ended before the message you were writing was sent or saved.
Open it again?</source>
        <translation>Tarvo sulkeutui ennen kuin kirjoittamasi viesti lähetettiin tai tallennettiin.
Avataanko se uudelleen?</translation>
    </message>
    <message>
        <source>Tarvo ended before %1 messages you were writing were sent or saved.
Open the latest again? The others are kept among the drafts (Program &gt; Open).</source>
        <translation>Tarvo sulkeutui ennen kuin %1 kirjoittamaasi viestiä lähetettiin tai tallennettiin.
Avataanko uusin uudelleen? Muut säilyvät luonnoksissa (Ohjelma &gt; Avaa).</translation>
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
</TS>
