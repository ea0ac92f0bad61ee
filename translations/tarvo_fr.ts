<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tarvo</source>
        <translation>À propos de Tarvo</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Writes one e-mail and sends it over SMTP.</source>
        <translation>Rédige un courriel et l’envoie par SMTP.</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Courriel :</translation>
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
        <translation>Site web :</translation>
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
        <translation>Version :</translation>
    </message>
</context>
<context>
    <name>ConnectionForm</name>
    <message>
        <source>Test connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>FirstStartForm</name>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Bienvenue dans Tarvo</translation>
    </message>
    <message>
        <source>Who sends, and through which server? Tarvo proposes a server for the e-mail address; Test connection tries it without sending anything.</source>
        <translation>Qui envoie, et par quel serveur ? Tarvo propose un serveur d’après l’adresse électronique ; « Tester la connexion » l’essaie sans rien envoyer.</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>E-&amp;mail address</source>
        <translation>Adresse é&amp;lectronique</translation>
    </message>
    <message>
        <source>you@example.org</source>
        <translation>vous@example.org</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Serveur</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>P&amp;ort</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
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
        <translation>Nom d’&amp;utilisateur</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>laisser vide pour ne pas se connecter</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>En&amp;registrer</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>&amp;Passer</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;écurité</translation>
    </message>
</context>
<context>
    <name>IndicatorForm</name>
    <message>
        <source>Sending</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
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
        <translation>&amp;Nom</translation>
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
        <translation>Annu&amp;ler</translation>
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
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Joindre</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>Para&amp;mètres</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;riorité</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;À :</translation>
    </message>
    <message>
        <source>&amp;Cc:</source>
        <translation>&amp;Cc :</translation>
    </message>
    <message>
        <source>&amp;Bcc:</source>
        <translation>Cc&amp;i :</translation>
    </message>
    <message>
        <source>S&amp;ubject:</source>
        <translation>&amp;Objet :</translation>
    </message>
    <message>
        <source>Attach&amp;ments:</source>
        <translation>Pièces join&amp;tes :</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programme</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>O&amp;utils</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>Enregistrer le &amp;brouillon</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>Open the s&amp;ent messages folder</source>
        <translation>Ouvrir le dossier des messages en&amp;voyés</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Write to the author</source>
        <translation>É&amp;crire à l’auteur</translation>
    </message>
    <message>
        <source>&amp;Brevik website</source>
        <translation>Site de &amp;Brevik</translation>
    </message>
    <message>
        <source>&amp;Tarvo website</source>
        <translation>Site de &amp;Tarvo</translation>
    </message>
    <message>
        <source>&amp;About Tarvo</source>
        <translation>À &amp;propos de Tarvo</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>&amp;Ajouter des fichiers…</translation>
    </message>
    <message>
        <source>&amp;Remove this attachment</source>
        <translation>&amp;Retirer cette pièce jointe</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Basse</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normale</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;Haute</translation>
    </message>
    <message>
        <source>Remove a&amp;ll attachments</source>
        <translation>Retirer &amp;toutes les pièces jointes</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;De :</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Remember in the keyring</source>
        <translation>Se &amp;souvenir dans le trousseau</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>A mailto: link asks to attach these files:

%1

Attach them to the message?</source>
        <translation>Un lien mailto: demande de joindre ces fichiers :

%1

Les joindre au message ?</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Joindre</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t attach</source>
        <translation>&amp;Ne pas joindre</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No mail program was found to write to %1.</source>
        <translation>Aucun logiciel de messagerie n’a été trouvé pour écrire à %1.</translation>
    </message>
    <message>
        <source>No program was found to open %1.</source>
        <translation>Aucun programme n’a été trouvé pour ouvrir %1.</translation>
    </message>
    <message>
        <source>No web browser was found to open %1.</source>
        <translation>Aucun navigateur web n’a été trouvé pour ouvrir %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>Enregistrer le &amp;brouillon</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>

Before you send it again, check whether it arrived: ask a recipient, or look for it among the mail your account has sent.</source>
        <translation>

Avant de le renvoyer, vérifiez s’il est arrivé : demandez à un destinataire, ou cherchez-le parmi les messages envoyés de votre compte.</translation>
    </message>
    <message>
        <source>Recover a message</source>
        <translation>Récupérer un message</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Keep among drafts</source>
        <translation>&amp;Garder parmi les brouillons</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Supprim&amp;er</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Non envoyé</translation>
    </message>
    <message>
        <source>&amp;Keep in the outbox</source>
        <translation>&amp;Garder dans la boîte d’envoi</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Mail ser&amp;ver</source>
        <translation>Serveur d’en&amp;voi</translation>
    </message>
    <message>
        <source>&amp;SMTP server</source>
        <translation>Serveur &amp;SMTP</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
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
        <translation>Nom d’&amp;utilisateur</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>laisser vide pour ne pas se connecter</translation>
    </message>
    <message>
        <source>CA &amp;file</source>
        <translation>&amp;Fichier CA</translation>
    </message>
    <message>
        <source>self-hosted servers only</source>
        <translation>pour serveur personnel</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Parcourir…</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Sen&amp;der</source>
        <translation>&amp;Expéditeur</translation>
    </message>
    <message>
        <source>Organi&amp;zation</source>
        <translation>Organi&amp;sation</translation>
    </message>
    <message>
        <source>Attac&amp;hments</source>
        <translation>Pièces &amp;jointes</translation>
    </message>
    <message>
        <source>Encoding of attachments</source>
        <translation>Codage des pièces jointes</translation>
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
        <translation>&amp;Général</translation>
    </message>
    <message>
        <source>The &amp;Tab key types a tab in the message text</source>
        <translation>La touche &amp;Tab insère une tabulation dans le texte du message</translation>
    </message>
    <message>
        <source>&amp;Keep a copy of every message sent</source>
        <translation>Conserver une co&amp;pie de chaque message envoyé</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <translation>&amp;Compte</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>Retirer &amp;le compte</translation>
    </message>
    <message>
        <source>optional, e.g. secret-tool lookup host mail.example.org</source>
        <translation>facultatif, p. ex. secret-tool lookup host mail.example.org</translation>
    </message>
    <message>
        <source>Identi&amp;ties of the account</source>
        <translation>&amp;Identités du compte</translation>
    </message>
    <message>
        <source>Add &amp;identity</source>
        <translation>Ajouter une i&amp;dentité</translation>
    </message>
    <message>
        <source>Remove identit&amp;y</source>
        <translation>Re&amp;tirer l’identité</translation>
    </message>
    <message>
        <source>&amp;Reply-To address</source>
        <translation>Ad&amp;resse de réponse (Reply-To)</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>facultatif</translation>
    </message>
    <message>
        <source>Signat&amp;ure</source>
        <translation>Signat&amp;ure</translation>
    </message>
    <message>
        <source>Signing &amp;key</source>
        <translation>Cl&amp;é de signature</translation>
    </message>
    <message>
        <source>the key of the address above</source>
        <translation>la clé de l’adresse ci-dessus</translation>
    </message>
    <message>
        <source>&amp;New…</source>
        <translation>&amp;Nouveau…</translation>
    </message>
    <message>
        <source>Pass&amp;word command</source>
        <translation>Co&amp;mmande du mot de passe</translation>
    </message>
    <message>
        <source>Login &amp;method</source>
        <translation>Mét&amp;hode d’authentification</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>No&amp;m</translation>
    </message>
    <message>
        <source>E-mail addre&amp;ss</source>
        <translation>Adresse électroni&amp;que</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;écurité</translation>
    </message>
    <message>
        <source>Lang&amp;uage (from the next start)</source>
        <translation>Lang&amp;ue (au prochain démarrage)</translation>
    </message>
</context>
<context>
    <name>TConnectionVerdict</name>
    <message>
        <source>connecting to %1 (TLS)</source>
        <translation>connexion à %1 (TLS)</translation>
    </message>
    <message>
        <source>connecting to %1</source>
        <translation>connexion à %1</translation>
    </message>
    <message>
        <source>the server&apos;s greeting</source>
        <translation>accueil du serveur</translation>
    </message>
    <message>
        <source>the login (AUTH)</source>
        <translation>identification (AUTH)</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>envoi</translation>
    </message>
    <message>
        <source>the end of the session</source>
        <translation>fin de la session</translation>
    </message>
    <message>
        <source>try port 465 with TLS</source>
        <translation>essayez le port 465 avec TLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS</source>
        <translation>essayez le port 587 avec STARTTLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS or 465 with TLS</source>
        <translation>essayez le port 587 avec STARTTLS ou le 465 avec TLS</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired: its administrator must renew it.</source>
        <translation>Le certificat du serveur a expiré : son administrateur doit le renouveler.</translation>
    </message>
    <message>
        <source>The certificate is not made out to &quot;%1&quot;: enter the server name exactly as the provider gives it.</source>
        <translation>Le certificat n’est pas établi au nom de « %1 » : saisissez le nom du serveur exactement comme le fournisseur l’indique.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; does not vouch for this certificate: check that it holds the certificate of the CA that signed the server&apos;s.</source>
        <translation>Le fichier d’autorité « %1 » ne garantit pas ce certificat : vérifiez qu’il contient le certificat de l’autorité qui a signé celui du serveur.</translation>
    </message>
    <message>
        <source>The certificate is not signed by a known authority. For a self-hosted server, name its CA certificate in the CA file setting.</source>
        <translation>Le certificat n’est signé par aucune autorité connue. Pour un serveur auto-hébergé, indiquez son certificat d’autorité dans le réglage « Fichier CA ».</translation>
    </message>
    <message>
        <source>The server on port %1 may not speak TLS from the first byte: try STARTTLS on port 587, or None on port 25.</source>
        <translation>Le serveur du port %1 ne parle peut-être pas TLS dès le premier octet : essayez STARTTLS sur le port 587, ou Aucune sur le port 25.</translation>
    </message>
    <message>
        <source>Port 465 expects TLS from the first byte: choose TLS.</source>
        <translation>Le port 465 attend TLS dès le premier octet : choisissez TLS.</translation>
    </message>
    <message>
        <source>No answer from %1: the host may be down or the network may drop this port; %2.</source>
        <translation>Pas de réponse de %1 : l’hôte est peut-être arrêté, ou le réseau bloque ce port ; %2.</translation>
    </message>
    <message>
        <source>The server connected but sent no greeting. If it expects TLS from the first byte (usually on port 465), choose TLS.</source>
        <translation>La connexion est établie, mais le serveur n’a envoyé aucun accueil. S’il attend TLS dès le premier octet (en général sur le port 465), choisissez TLS.</translation>
    </message>
    <message>
        <source>Check the user name and the password.</source>
        <translation>Vérifiez le nom d’utilisateur et le mot de passe.</translation>
    </message>
    <message>
        <source>The server does not take a session from here now; %1, or ask the provider.</source>
        <translation>Le serveur n’accepte pas de session d’ici pour le moment ; %1, ou renseignez-vous auprès du fournisseur.</translation>
    </message>
    <message>
        <source>The server would not start TLS: try TLS on port 465.</source>
        <translation>Le serveur a refusé de démarrer TLS : essayez TLS sur le port 465.</translation>
    </message>
    <message>
        <source>Check the server name and the security mode.</source>
        <translation>Vérifiez le nom du serveur et le mode de sécurité.</translation>
    </message>
    <message>
        <source>Everything before QUIT worked: mail can most likely be sent.</source>
        <translation>Tout a fonctionné avant QUIT : l’envoi de messages devrait très probablement marcher.</translation>
    </message>
    <message>
        <source>This server or port does not offer STARTTLS: choose TLS on port 465, or None only on a network you trust.</source>
        <translation>Ce serveur ou ce port ne propose pas STARTTLS : choisissez TLS sur le port 465, ou Aucune uniquement sur un réseau de confiance.</translation>
    </message>
    <message>
        <source>The encrypted session after STARTTLS could not be set up: try TLS on port 465.</source>
        <translation>La session chiffrée après STARTTLS n’a pas pu être établie : essayez TLS sur le port 465.</translation>
    </message>
    <message>
        <source>Enter the SMTP server.</source>
        <translation>Saisissez le serveur SMTP.</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection: choose STARTTLS or TLS.</source>
        <translation>Le mot de passe n’est envoyé que sur une connexion chiffrée : choisissez STARTTLS ou TLS.</translation>
    </message>
    <message>
        <source>The server offers no login Tarvo can use; if it needs none, leave the user name empty.</source>
        <translation>Le serveur ne propose aucune identification que Tarvo sache utiliser ; s’il n’en demande pas, laissez le nom d’utilisateur vide.</translation>
    </message>
    <message>
        <source>Mail can be sent with these settings.</source>
        <translation>Ces réglages permettent d’envoyer des messages.</translation>
    </message>
    <message>
        <source>The server stopped answering; try again later.</source>
        <translation>Le serveur ne répond plus ; réessayez plus tard.</translation>
    </message>
    <message>
        <source>No server of that name was found: check the server name.</source>
        <translation>Aucun serveur de ce nom n’a été trouvé : vérifiez le nom du serveur.</translation>
    </message>
    <message>
        <source>Check the server name and the port; the network may block port %1: %2.</source>
        <translation>Vérifiez le nom du serveur et le port ; le réseau bloque peut-être le port %1 : %2.</translation>
    </message>
    <message>
        <source>The connection broke off; try again.</source>
        <translation>La connexion a été interrompue ; réessayez.</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>La connexion fonctionne.</translation>
    </message>
    <message>
        <source>Failed at %1: %2</source>
        <translation>Échec à l’étape « %1 » : %2</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name: choose auto, or a method it offers.</source>
        <translation>Le serveur ne propose pas la méthode de connexion indiquée dans les paramètres : choisissez « auto » ou une méthode qu’il propose.</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password, so it may not be the server it claims to be: check the server name, and send nothing through it until its administrator has explained this.</source>
        <translation>Le serveur n’a pas pu prouver qu’il connaît le mot de passe ; ce n’est peut-être pas le serveur qu’il prétend être. Vérifiez le nom du serveur et n’envoyez rien par lui tant que son administrateur ne l’a pas expliqué.</translation>
    </message>
    <message>
        <source>This login method needs Tarvo&apos;s SASL module, which could not be loaded: reinstall Tarvo, or choose auto.</source>
        <translation>Cette méthode de connexion a besoin du module SASL de Tarvo, qui n’a pas pu être chargé : réinstallez Tarvo ou choisissez « auto ».</translation>
    </message>
    <message>
        <source>This login method cannot be used here now (GSSAPI needs a Kerberos ticket: run kinit); or choose auto.</source>
        <translation>Cette méthode de connexion n’est pas utilisable ici pour l’instant (GSSAPI demande un ticket Kerberos : lancez kinit) ; ou choisissez « auto ».</translation>
    </message>
</context>
<context>
    <name>TErrorText</name>
    <message>
        <source>Connection refused</source>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Délai de connexion dépassé</translation>
    </message>
    <message>
        <source>No route to the host</source>
        <translation>Aucun chemin vers l’hôte</translation>
    </message>
    <message>
        <source>The network is unreachable</source>
        <translation>Le réseau est inaccessible</translation>
    </message>
    <message>
        <source>The network is down</source>
        <translation>Le réseau est hors service</translation>
    </message>
    <message>
        <source>The connection was reset by the server</source>
        <translation>Le serveur a réinitialisé la connexion</translation>
    </message>
    <message>
        <source>The connection was aborted</source>
        <translation>La connexion a été interrompue</translation>
    </message>
    <message>
        <source>The connection was closed</source>
        <translation>La connexion a été fermée</translation>
    </message>
    <message>
        <source>The address is not available</source>
        <translation>L’adresse n’est pas disponible</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Impossible de se connecter à %1 sur le port %2 : %3</translation>
    </message>
    <message>
        <source>Host not found: %1</source>
        <translation>Hôte introuvable : %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up: %1</source>
        <translation>La connexion chiffrée n’a pas pu être établie : %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up (%1)</source>
        <translation>La connexion chiffrée n’a pas pu être établie (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired</source>
        <translation>Le certificat du serveur a expiré</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is made out to another name</source>
        <translation>Le certificat du serveur est établi à un autre nom</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not signed by a trusted authority</source>
        <translation>Le certificat du serveur n’est signé par aucune autorité de confiance</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS</source>
        <translation>Le serveur ne propose pas STARTTLS</translation>
    </message>
    <message>
        <source>The server offers no way of logging in that Tarvo can use</source>
        <translation>Le serveur ne propose aucune identification que Tarvo sache utiliser</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection</source>
        <translation>Le mot de passe n’est envoyé que sur une connexion chiffrée</translation>
    </message>
    <message>
        <source>No SMTP server is set</source>
        <translation>Aucun serveur SMTP n’est indiqué</translation>
    </message>
    <message>
        <source>The message holds a NUL byte, which SMTP cannot carry</source>
        <translation>Le message contient un octet NUL, que SMTP ne peut pas transporter</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Le serveur n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered.</source>
        <translation>Le serveur n’a pas confirmé le message ; il a peut-être été distribué.</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name</source>
        <translation>Le serveur ne propose pas la méthode de connexion indiquée dans les paramètres</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password</source>
        <translation>Le serveur n’a pas pu prouver qu’il connaît le mot de passe</translation>
    </message>
    <message>
        <source>This login method cannot be used here now</source>
        <translation>Cette méthode de connexion n’est pas utilisable ici pour l’instant</translation>
    </message>
    <message>
        <source>This login method is not available: the SASL module could not be loaded</source>
        <translation>Cette méthode de connexion n’est pas disponible : le module SASL n’a pas pu être chargé</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>le trousseau n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>The password could not be saved in the keyring: %1</source>
        <translation>Le mot de passe n’a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>TPasswordCommand</name>
    <message>
        <source>Cannot run the password command: %1</source>
        <translation>Impossible d’exécuter la commande de mot de passe : %1</translation>
    </message>
    <message>
        <source>The password command failed with exit status %1</source>
        <translation>La commande de mot de passe a échoué avec le code de sortie %1</translation>
    </message>
    <message>
        <source>The password command was ended by signal %1</source>
        <translation>La commande de mot de passe a été arrêtée par le signal %1</translation>
    </message>
    <message>
        <source>Tarvo could not wait for the password command</source>
        <translation>Tarvo n’a pas pu attendre la commande de mot de passe</translation>
    </message>
    <message>
        <source>The password command printed no password</source>
        <translation>La commande de mot de passe n’a affiché aucun mot de passe</translation>
    </message>
</context>
<context>
    <name>TServerProposal</name>
    <message>
        <source>the settings of %1</source>
        <translation>les paramètres de %1</translation>
    </message>
    <message>
        <source>a guess</source>
        <translation>une supposition</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS record</source>
        <translation>l’enregistrement DNS du domaine</translation>
    </message>
</context>
<context>
    <name>tarvo::TAboutForm</name>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Enter opens it; the context menu copies it.</source>
        <translation>Entrée l’ouvre ; le menu contextuel le copie.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAccountEditor</name>
    <message>
        <source>New account</source>
        <translation>Nouveau compte</translation>
    </message>
    <message>
        <source>Name of the account (as the From field shows it, e.g. Work):</source>
        <translation>Nom du compte (tel que le champ De l’affiche, p. ex. Travail) :</translation>
    </message>
    <message>
        <source>Automatic (the strongest both sides know)</source>
        <translation>Automatique (la plus forte que les deux côtés connaissent)</translation>
    </message>
    <message>
        <source>Default account</source>
        <translation>Compte par défaut</translation>
    </message>
    <message>
        <source>There is an account called &quot;%1&quot; already, or the name cannot be used. Choose another name.</source>
        <translation>Il existe déjà un compte nommé « %1 », ou ce nom ne peut pas servir. Choisissez un autre nom.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAttachmentList</name>
    <message>
        <source> (missing)</source>
        <translation> (introuvable)</translation>
    </message>
    <message>
        <source>1 file, %1</source>
        <translation>1 fichier, %1</translation>
    </message>
    <message>
        <source>%1 files, %2</source>
        <translation>%1 fichiers, %2</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <source>Enter opens the chosen file; Delete takes it off the message.</source>
        <translation>Entrée ouvre le fichier choisi ; Suppr le retire du message.</translation>
    </message>
</context>
<context>
    <name>tarvo::TBvURLLabel</name>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copier l’adresse</translation>
    </message>
</context>
<context>
    <name>tarvo::TConnectionForm</name>
    <message>
        <source>Testing %1, port %2, security %3</source>
        <translation>Test de %1, port %2, sécurité %3</translation>
    </message>
    <message>
        <source>, user %1</source>
        <translation>, utilisateur %1</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Test en cours…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>What the server and Tarvo said</source>
        <translation>Ce que le serveur et Tarvo ont dit</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
</context>
<context>
    <name>tarvo::TFirstStartForm</name>
    <message>
        <source>Server proposed from %1.</source>
        <translation>Serveur proposé d’après %1.</translation>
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
        <translation>Joindre des fichiers</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Open a draft</source>
        <translation>Ouvrir un brouillon</translation>
    </message>
    <message>
        <source>Messages (*.eml);;All files (*)</source>
        <translation>Messages (*.eml);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save the draft as</source>
        <translation>Enregistrer le brouillon sous</translation>
    </message>
    <message>
        <source>Messages (*.eml)</source>
        <translation>Messages (*.eml)</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;riorité</translation>
    </message>
    <message>
        <source>Messa&amp;ge</source>
        <translation>Messa&amp;ge</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>Message text</source>
        <translation>Texte du message</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>The To field is empty. Enter the address of at least one recipient.</source>
        <translation>Le champ « À » est vide. Saisissez l’adresse d’au moins un destinataire.</translation>
    </message>
    <message>
        <source>The sender&apos;s e-mail address in the settings is not a valid address: &quot;%1&quot;.
Correct it under Tools &gt; Settings.</source>
        <translation>L’adresse de l’expéditeur dans les paramètres n’est pas valide : « %1 ».
Corrigez-la dans Outils &gt; Paramètres.</translation>
    </message>
    <message>
        <source>The %1 field holds something that is not a valid e-mail address: &quot;%2&quot;.
Correct it and send again.</source>
        <translation>Le champ « %1 » contient une adresse électronique non valide : « %2 ».
Corrigez-la puis renvoyez le message.</translation>
    </message>
    <message>
        <source>The Subject field is empty. Send the message without a subject?</source>
        <translation>Le champ « Objet » est vide. Envoyer le message sans objet ?</translation>
    </message>
    <message>
        <source>The message text is empty. Send the message without text?</source>
        <translation>Le texte du message est vide. Envoyer le message sans texte ?</translation>
    </message>
    <message>
        <source>The message text mentions an attachment, but no file is attached.
Send the message anyway?</source>
        <translation>Le texte du message mentionne une pièce jointe, mais aucun fichier n’est joint.
Envoyer le message quand même ?</translation>
    </message>
    <message>
        <source>Not sent: the send was canceled.</source>
        <translation>Non envoyé : l’envoi a été annulé.</translation>
    </message>
    <message>
        <source>The send was canceled. Nothing was sent.</source>
        <translation>L’envoi a été annulé. Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Non envoyé.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>Preparing the message; a large one may take a few minutes…</source>
        <translation>Préparation du message ; un gros message peut prendre quelques minutes…</translation>
    </message>
    <message>
        <source>Sending the message…</source>
        <translation>Envoi du message…</translation>
    </message>
    <message>
        <source>Waiting for the server to accept the message…</source>
        <translation>En attente de l’acceptation du message par le serveur…</translation>
    </message>
    <message>
        <source>The message was sent.</source>
        <translation>Le message a été envoyé.</translation>
    </message>
    <message>
        <source>The message has changes that were neither sent nor saved.
Save it as a draft?</source>
        <translation>Le message contient des modifications ni envoyées ni enregistrées.
L’enregistrer comme brouillon ?</translation>
    </message>
    <message>
        <source>Draft saved at %1.</source>
        <translation>Brouillon enregistré à %1.</translation>
    </message>
    <message>
        <source>The message could not be saved automatically: %1</source>
        <translation>Le message n’a pas pu être enregistré automatiquement : %1</translation>
    </message>
    <message>
        <source>Sent to 1 recipient at %1.</source>
        <translation>Envoyé à 1 destinataire à %1.</translation>
    </message>
    <message>
        <source>Sent to %1 recipients at %2.</source>
        <translation>Envoyé à %1 destinataires à %2.</translation>
    </message>
    <message>
        <source>The message was sent, but its copy could not be saved in the sent messages folder.
%1</source>
        <translation>Le message a été envoyé, mais sa copie n’a pas pu être enregistrée dans le dossier des messages envoyés.
%1</translation>
    </message>
    <message>
        <source>The help page could not be opened: no web browser was found.
The page is %1.</source>
        <translation>La page d’aide n’a pas pu être ouverte : aucun navigateur web n’a été trouvé.
La page se trouve ici : %1.</translation>
    </message>
    <message>
        <source>Tarvo %1 – one e-mail, sent over SMTP</source>
        <translation>Tarvo %1 – un courriel, envoyé par SMTP</translation>
    </message>
    <message>
        <source>S&amp;ign</source>
        <translation>Si&amp;gner</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Chiffrer</translation>
    </message>
    <message>
        <source>Encrypt is on: the subject is not encrypted.</source>
        <translation>Le chiffrement est activé : l’objet n’est pas chiffré.</translation>
    </message>
    <message>
        <source>Nobody has confirmed that this key belongs to %1:

%2

Compare the fingerprint with the one %1 gives you. Encrypt to this key?</source>
        <translation>Personne n’a confirmé que cette clé appartient à %1 :

%2

Comparez l’empreinte avec celle que %1 vous donne. Chiffrer avec cette clé ?</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(sans objet)</translation>
    </message>
    <message>
        <source>(no recipients)</source>
        <translation>(aucun destinataire)</translation>
    </message>
    <message>
        <source>Tarvo ended before this message was sent or saved.</source>
        <translation>Tarvo s’est arrêté avant que ce message soit envoyé ou enregistré.</translation>
    </message>
    <message>
        <source>Tarvo ended before this message (%1 of %2) was sent or saved.</source>
        <translation>Tarvo s’est arrêté avant que ce message (%1 sur %2) soit envoyé ou enregistré.</translation>
    </message>
    <message>
        <source>%1

Subject: %2
Recipients: %3
Last changed: %4</source>
        <translation>%1

Objet : %2
Destinataires : %3
Dernière modification : %4</translation>
    </message>
    <message>
        <source>Sends the message now (Ctrl+Enter).</source>
        <translation>Envoie le message maintenant (Ctrl+Entrée).</translation>
    </message>
    <message>
        <source>Adds files to the message.</source>
        <translation>Joint des fichiers au message.</translation>
    </message>
    <message>
        <source>The mail server, the sender and the other settings.</source>
        <translation>Le serveur de messagerie, l’expéditeur et les autres réglages.</translation>
    </message>
    <message>
        <source>Space opens the list: low, normal or high.</source>
        <translation>Espace ouvre la liste : basse, normale ou haute.</translation>
    </message>
    <message>
        <source>Ctrl+Enter sends the message; Ctrl+Tab moves on to the next control.</source>
        <translation>Ctrl+Entrée envoie le message ; Ctrl+Tab passe à la commande suivante.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOAuthSignInBox</name>
    <message>
        <source>OAuth2 sign-in</source>
        <translation>Connexion OAuth2</translation>
    </message>
    <message>
        <source>Sign &amp;in…</source>
        <translation>Conne&amp;xion…</translation>
    </message>
    <message>
        <source>None: log in with a password</source>
        <translation>Aucun : connexion par mot de passe</translation>
    </message>
    <message>
        <source>secret, if any</source>
        <translation>secret, s’il y en a un</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>ID client</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Secret client</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>P&amp;rovider:</source>
        <translation>Fourn&amp;isseur :</translation>
    </message>
    <message>
        <source>Cancel sign-&amp;in</source>
        <translation>Annuler la conne&amp;xion</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>En attente du navigateur…</translation>
    </message>
    <message>
        <source>Not signed in: canceled.</source>
        <translation>Non connecté : annulé.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Non connecté.</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Connecté en tant que %1.</translation>
    </message>
    <message>
        <source>Client ID and s&amp;ecret:</source>
        <translation>I&amp;D et secret client :</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxForm</name>
    <message>
        <source>damaged</source>
        <translation>endommagé</translation>
    </message>
    <message>
        <source>Sent.</source>
        <translation>Envoyé.</translation>
    </message>
    <message>
        <source>Not sent; it waits for its next try: %1</source>
        <translation>Non envoyé ; le message attend le prochain essai : %1</translation>
    </message>
    <message>
        <source>Needs checking: %1</source>
        <translation>À vérifier : %1</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Non envoyé : %1</translation>
    </message>
    <message>
        <source>It is being sent just now.</source>
        <translation>Il est en cours d’envoi.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en attente</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>en cours d’envoi</translation>
    </message>
    <message>
        <source>needs checking</source>
        <translation>à vérifier</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message>
        <source>Send &amp;now</source>
        <translation>Envoyer &amp;maintenant</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Boîte d’envoi</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Tries</source>
        <translation>Essais</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Dernière erreur</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Prochain essai</translation>
    </message>
    <message>
        <source>Messages in the outbox</source>
        <translation>Messages de la boîte d’envoi</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message>
        <source>Remove the message &quot;%1&quot; to %2 from the outbox? It is not sent.</source>
        <translation>Supprimer de la boîte d’envoi le message « %1 » à %2 ? Il ne sera pas envoyé.</translation>
    </message>
    <message>
        <source>It is being sent just now; try again when it is done.</source>
        <translation>Il est en cours d’envoi ; réessayez une fois l’envoi terminé.</translation>
    </message>
    <message>
        <source>Removed.</source>
        <translation>Supprimé.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxPanel</name>
    <message>
        <source>The settings have no account &quot;%1&quot;.</source>
        <translation>Les paramètres ne contiennent aucun compte « %1 ».</translation>
    </message>
    <message>
        <source>Send &amp;later</source>
        <translation>Envoyer p&amp;lus tard</translation>
    </message>
    <message>
        <source>Send a&amp;t…</source>
        <translation>Programmer l’en&amp;voi…</translation>
    </message>
    <message>
        <source>&amp;Outbox</source>
        <translation>&amp;Boîte d’envoi</translation>
    </message>
    <message>
        <source>Kept in the outbox at %1; it goes in a moment.</source>
        <translation>Placé dans la boîte d’envoi à %1 ; il part dans un instant.</translation>
    </message>
    <message>
        <source>Kept in the outbox; it goes at %1.</source>
        <translation>Placé dans la boîte d’envoi ; envoi prévu : %1.</translation>
    </message>
    <message>
        <source>The message could not be sent: %1

This may pass. Keep the message in the outbox? It goes by itself in a minute, and later again if need be.</source>
        <translation>Le message n’a pas pu être envoyé : %1

Le problème peut être passager. Garder le message dans la boîte d’envoi ? Il partira de lui-même dans une minute, puis plus tard si besoin.</translation>
    </message>
    <message>
        <source>Not sent: change the message or the settings, then send again.</source>
        <translation>Non envoyé : modifiez le message ou les paramètres, puis envoyez-le de nouveau.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>Non envoyé.</translation>
    </message>
    <message>
        <source>The message could not be kept in the outbox: %1

It stays in the window.</source>
        <translation>Le message n’a pas pu être placé dans la boîte d’envoi : %1

Il reste dans la fenêtre.</translation>
    </message>
    <message>
        <source>Kept in the outbox to be checked: the server may have it.</source>
        <translation>Placé dans la boîte d’envoi pour vérification : le serveur l’a peut-être reçu.</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered. It is kept in the outbox as &quot;needs checking&quot; and is not sent again by itself.

Check whether it arrived (ask a recipient, or look among the mail your account has sent), then send it again from the outbox (Message &gt; Outbox) or remove it.</source>
        <translation>Le serveur n’a pas confirmé le message ; il a peut-être été distribué. Il est gardé dans la boîte d’envoi comme « à vérifier » et n’est pas renvoyé de lui-même.

Vérifiez s’il est arrivé (demandez à un destinataire, ou cherchez-le parmi les messages envoyés par votre compte), puis renvoyez-le depuis la boîte d’envoi (Message &gt; Boîte d’envoi) ou supprimez-le.</translation>
    </message>
    <message>
        <source>Kept in the outbox; the next try is at %1.</source>
        <translation>Placé dans la boîte d’envoi ; prochain essai : %1.</translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
The outbox timer sends them while Tarvo is closed.</source>
        <translation>
            <numerusform>%n message attend dans la boîte d’envoi.
Le minuteur de la boîte d’envoi l’envoie pendant que Tarvo est fermé.</numerusform>
            <numerusform>%n messages attendent dans la boîte d’envoi.
Le minuteur de la boîte d’envoi les envoie pendant que Tarvo est fermé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
They go when Tarvo starts next, or with &quot;tarvo-cli outbox send&quot;; until then they wait.</source>
        <translation>
            <numerusform>%n message attend dans la boîte d’envoi.
Il partira au prochain démarrage de Tarvo, ou avec « tarvo-cli outbox send » ; d’ici là, il attend.</numerusform>
            <numerusform>%n messages attendent dans la boîte d’envoi.
Ils partiront au prochain démarrage de Tarvo, ou avec « tarvo-cli outbox send » ; d’ici là, ils attendent.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Tarvo now?</source>
        <translation>Quitter Tarvo maintenant ?</translation>
    </message>
    <message>
        <source>The message is being sent just now; try again when it is done.</source>
        <translation>Le message est en cours d’envoi ; réessayez une fois l’envoi terminé.</translation>
    </message>
    <message>
        <source>Taken out of the outbox to be edited.</source>
        <translation>Retiré de la boîte d’envoi pour être modifié.</translation>
    </message>
    <message>
        <source>A message from the outbox was sent, but its copy could not be saved in the sent messages folder: %1</source>
        <translation>Un message de la boîte d’envoi a été envoyé, mais sa copie n’a pas pu être enregistrée dans le dossier des messages envoyés : %1</translation>
    </message>
    <message>
        <source>This message was kept by tarvo-cli with server options of its own; send it with &quot;tarvo-cli outbox send&quot;.</source>
        <translation>Ce message a été placé par tarvo-cli avec ses propres options de serveur ; envoyez-le avec « tarvo-cli outbox send ».</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>Aucun mot de passe n’a été donné pour %1.</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n waiting</source>
        <translation>
            <numerusform>Boîte d’envoi : %n en attente</numerusform>
            <numerusform>Boîte d’envoi : %n en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to check</source>
        <translation>
            <numerusform>%n à vérifier</numerusform>
            <numerusform>%n à vérifier</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Ouvrir la boîte d’envoi</translation>
    </message>
</context>
<context>
    <name>tarvo::TPasswordForm</name>
    <message>
        <source>&amp;Password for %1:</source>
        <translation>&amp;Mot de passe de %1 :</translation>
    </message>
    <message>
        <source>&amp;Password for %1 on %2:</source>
        <translation>&amp;Mot de passe de %1 sur %2 :</translation>
    </message>
</context>
<context>
    <name>tarvo::TSendAtDialog</name>
    <message>
        <source>Send at</source>
        <translation>Programmer l’envoi</translation>
    </message>
    <message>
        <source>The message waits in the outbox and goes at this time (a time past sends it now). Its Date line is the time it goes.</source>
        <translation>Le message attend dans la boîte d’envoi et part à cette heure (une heure passée l’envoie tout de suite). Sa date est celle de son envoi.</translation>
    </message>
    <message>
        <source>Date and time of sending</source>
        <translation>Date et heure de l’envoi</translation>
    </message>
    <message>
        <source>&amp;Keep to send then</source>
        <translation>&amp;Envoyer à cette heure</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>tarvo::TSettingsForm</name>
    <message>
        <source>CA certificate</source>
        <translation>Certificat de l’autorité</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Certificats (*.pem *.crt *.cer);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>A login needs an encrypted connection.
Choose STARTTLS or TLS under Security, or leave the User name field empty.</source>
        <translation>Une connexion avec identifiant exige une liaison chiffrée.
Choisissez STARTTLS ou TLS sous « Sécurité », ou laissez le champ « Nom d’utilisateur » vide.</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Langue du bureau</translation>
    </message>
</context>
<context>
    <name>tarvo::TSpellChecking</name>
    <message>
        <source>&amp;Check Spelling While Typing</source>
        <translation>&amp;Vérifier l’orthographe pendant la saisie</translation>
    </message>
    <message>
        <source>Spell checking is not available</source>
        <translation>La vérification orthographique n’est pas disponible</translation>
    </message>
    <message>
        <source>No dictionary installed</source>
        <translation>Aucun dictionnaire installé</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Aucune suggestion</translation>
    </message>
    <message>
        <source>&amp;Add to Dictionary</source>
        <translation>Ajouter au &amp;dictionnaire</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>I&amp;gnorer</translation>
    </message>
    <message>
        <source>Spe&amp;lling</source>
        <translation>&amp;Orthographe</translation>
    </message>
</context>
</TS>
