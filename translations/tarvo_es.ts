<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutForm</name>
    <message>
        <source>About Tarvo</source>
        <translation>Acerca de Tarvo</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Writes one e-mail and sends it over SMTP.</source>
        <translation>Redacta un correo electrónico y lo envía por SMTP.</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Correo electrónico:</translation>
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
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>https://brevik.example/</source>
        <translation>https://brevik.example/</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
</context>
<context>
    <name>ConnectionForm</name>
    <message>
        <source>Test connection</source>
        <translation>Probar la conexión</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>FirstStartForm</name>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Bienvenido a Tarvo</translation>
    </message>
    <message>
        <source>Who sends, and through which server? Tarvo proposes a server for the e-mail address; Test connection tries it without sending anything.</source>
        <translation>¿Quién envía y a través de qué servidor? Tarvo propone un servidor para la dirección de correo; «Probar la conexión» lo prueba sin enviar nada.</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>E-&amp;mail address</source>
        <translation>Dirección de &amp;correo</translation>
    </message>
    <message>
        <source>you@example.org</source>
        <translation>usted@example.org</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Servidor</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>Puer&amp;to</translation>
    </message>
    <message>
        <source>S&amp;ecurity</source>
        <translation>S&amp;eguridad</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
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
        <translation>Nombre de &amp;usuario</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>dejar vacío para no iniciar sesión</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Probar la conexión</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>&amp;Omitir</translation>
    </message>
</context>
<context>
    <name>IndicatorForm</name>
    <message>
        <source>Sending</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>MailAddressDlg</name>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>Ad&amp;juntar</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>Confi&amp;guración</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;rioridad</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>Par&amp;a:</translation>
    </message>
    <message>
        <source>&amp;Cc:</source>
        <translation>&amp;CC:</translation>
    </message>
    <message>
        <source>&amp;Bcc:</source>
        <translation>CC&amp;O:</translation>
    </message>
    <message>
        <source>S&amp;ubject:</source>
        <translation>A&amp;sunto:</translation>
    </message>
    <message>
        <source>Attach&amp;ments:</source>
        <translation>Adjun&amp;tos:</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programa</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Abrir…</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>&amp;Guardar borrador</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Guardar &amp;como…</translation>
    </message>
    <message>
        <source>Open the s&amp;ent messages folder</source>
        <translation>Abrir la carpeta de mensajes en&amp;viados</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Configuración…</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Write to the author</source>
        <translation>&amp;Escribir al autor</translation>
    </message>
    <message>
        <source>&amp;Brevik website</source>
        <translation>Sitio web de &amp;Brevik</translation>
    </message>
    <message>
        <source>&amp;Tarvo website</source>
        <translation>Sitio web de &amp;Tarvo</translation>
    </message>
    <message>
        <source>&amp;About Tarvo</source>
        <translation>&amp;Acerca de Tarvo</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>&amp;Añadir archivos…</translation>
    </message>
    <message>
        <source>Remove &amp;all attachments</source>
        <translation>Quitar &amp;todos los adjuntos</translation>
    </message>
    <message>
        <source>&amp;Remove this attachment</source>
        <translation>&amp;Quitar este adjunto</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Baja</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;Alta</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;Remember in keyring</source>
        <translation>&amp;Recordar en el depósito de claves</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>A mailto: link asks to attach these files:

%1

Attach them to the message?</source>
        <translation>Un enlace mailto: pide adjuntar estos archivos:

%1

¿Adjuntarlos al mensaje?</translation>
    </message>
    <message>
        <source>&amp;Attach</source>
        <translation>&amp;Adjuntar</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t attach</source>
        <translation>&amp;No adjuntar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>No mail program was found to write to %1.</source>
        <translation>No se ha encontrado ningún programa de correo para escribir a %1.</translation>
    </message>
    <message>
        <source>No program was found to open %1.</source>
        <translation>No se ha encontrado ningún programa para abrir %1.</translation>
    </message>
    <message>
        <source>No web browser was found to open %1.</source>
        <translation>No se ha encontrado ningún navegador web para abrir %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Save draft</source>
        <translation>&amp;Guardar borrador</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>No enviado</translation>
    </message>
    <message>
        <source>&amp;Keep in the outbox</source>
        <translation>&amp;Guardar en la bandeja de salida</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Mail ser&amp;ver</source>
        <translation>Servidor de c&amp;orreo</translation>
    </message>
    <message>
        <source>&amp;SMTP server</source>
        <translation>Servidor &amp;SMTP</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>Puer&amp;to</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>S&amp;ecurity</source>
        <translation>S&amp;eguridad</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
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
        <translation>Nombre de &amp;usuario</translation>
    </message>
    <message>
        <source>leave empty for no login</source>
        <translation>dejar vacío para no iniciar sesión</translation>
    </message>
    <message>
        <source>CA &amp;file</source>
        <translation>Arc&amp;hivo CA</translation>
    </message>
    <message>
        <source>self-hosted servers only</source>
        <translation>solo servidores propios</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>E&amp;xaminar…</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Probar la conexión</translation>
    </message>
    <message>
        <source>Sen&amp;der</source>
        <translation>&amp;Remitente</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>Organi&amp;zation</source>
        <translation>Organi&amp;zación</translation>
    </message>
    <message>
        <source>E-mail &amp;address</source>
        <translation>&amp;Dirección de correo</translation>
    </message>
    <message>
        <source>Attac&amp;hments</source>
        <translation>Ad&amp;juntos</translation>
    </message>
    <message>
        <source>Encoding of attachments</source>
        <translation>Codificación de los adjuntos</translation>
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
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>The &amp;Tab key types a tab in the message text</source>
        <translation>La tecla &amp;Tab escribe un tabulador en el texto del mensaje</translation>
    </message>
    <message>
        <source>&amp;Keep a copy of every message sent</source>
        <translation>Guardar una copia de cada mensaje en&amp;viado</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Language (from the next start)</source>
        <translation>&amp;Idioma (desde el próximo inicio)</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>el depósito de claves no respondió a tiempo</translation>
    </message>
</context>
<context>
    <name>TServerProposal</name>
    <message>
        <source>the settings of %1</source>
        <translation>la configuración de %1</translation>
    </message>
    <message>
        <source>a guess</source>
        <translation>una suposición</translation>
    </message>
    <message>
        <source>the domain&apos;s DNS record</source>
        <translation>el registro DNS del dominio</translation>
    </message>
</context>
<context>
    <name>tarvo::TAttachmentList</name>
    <message>
        <source> (missing)</source>
        <translation> (no encontrado)</translation>
    </message>
    <message>
        <source>1 file, %1</source>
        <translation>1 archivo, %1</translation>
    </message>
    <message>
        <source>%1 files, %2</source>
        <translation>%1 archivos, %2</translation>
    </message>
</context>
<context>
    <name>tarvo::TBvURLLabel</name>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copiar la dirección</translation>
    </message>
</context>
<context>
    <name>tarvo::TConnectionForm</name>
    <message>
        <source>Testing %1, port %2, security %3</source>
        <translation>Probando %1, puerto %2, seguridad %3</translation>
    </message>
    <message>
        <source>, user %1</source>
        <translation>, usuario %1</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Probando…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Conectado a %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>tarvo::TFirstStartForm</name>
    <message>
        <source>Server proposed from %1.</source>
        <translation>Servidor propuesto según %1.</translation>
    </message>
</context>
<context>
    <name>tarvo::TMainForm</name>
    <message>
        <source>Attach files</source>
        <translation>Adjuntar archivos</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Open a draft</source>
        <translation>Abrir un borrador</translation>
    </message>
    <message>
        <source>Messages (*.eml);;All files (*)</source>
        <translation>Mensajes (*.eml);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save the draft as</source>
        <translation>Guardar el borrador como</translation>
    </message>
    <message>
        <source>Messages (*.eml)</source>
        <translation>Mensajes (*.eml)</translation>
    </message>
    <message>
        <source>P&amp;riority</source>
        <translation>P&amp;rioridad</translation>
    </message>
    <message>
        <source>Messa&amp;ge</source>
        <translation>&amp;Mensaje</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Message text</source>
        <translation>Texto del mensaje</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Línea %1, columna %2</translation>
    </message>
    <message>
        <source>The To field is empty. Enter the address of at least one recipient.</source>
        <translation>El campo «Para» está vacío. Escriba la dirección de al menos un destinatario.</translation>
    </message>
    <message>
        <source>The sender&apos;s e-mail address in the settings is not a valid address: &quot;%1&quot;.
Correct it under Tools &gt; Settings.</source>
        <translation>La dirección del remitente en la configuración no es válida: «%1».
Corríjala en Herramientas &gt; Configuración.</translation>
    </message>
    <message>
        <source>The %1 field holds something that is not a valid e-mail address: &quot;%2&quot;.
Correct it and send again.</source>
        <translation>El campo «%1» contiene algo que no es una dirección de correo válida: «%2».
Corríjalo y vuelva a enviar.</translation>
    </message>
    <message>
        <source>The Subject field is empty. Send the message without a subject?</source>
        <translation>El campo «Asunto» está vacío. ¿Enviar el mensaje sin asunto?</translation>
    </message>
    <message>
        <source>The message text is empty. Send the message without text?</source>
        <translation>El texto del mensaje está vacío. ¿Enviar el mensaje sin texto?</translation>
    </message>
    <message>
        <source>The message text mentions an attachment, but no file is attached.
Send the message anyway?</source>
        <translation>El texto del mensaje menciona un adjunto, pero no hay ningún archivo adjunto.
¿Enviar el mensaje de todos modos?</translation>
    </message>
    <message>
        <source>Not sent: the send was canceled.</source>
        <translation>No enviado: se canceló el envío.</translation>
    </message>
    <message>
        <source>The send was canceled. Nothing was sent.</source>
        <translation>Se canceló el envío. No se envió nada.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>No enviado.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Conectando con %1…</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Conectado a %1</translation>
    </message>
    <message>
        <source>Preparing the message; a large one may take a few minutes…</source>
        <translation>Preparando el mensaje; uno grande puede tardar unos minutos…</translation>
    </message>
    <message>
        <source>Sending the message…</source>
        <translation>Enviando el mensaje…</translation>
    </message>
    <message>
        <source>Waiting for the server to accept the message…</source>
        <translation>Esperando a que el servidor acepte el mensaje…</translation>
    </message>
    <message>
        <source>The message was sent.</source>
        <translation>Se envió el mensaje.</translation>
    </message>
    <message>
        <source>The message has changes that were neither sent nor saved.
Save it as a draft?</source>
        <translation>El mensaje tiene cambios que no se han enviado ni guardado.
¿Guardarlo como borrador?</translation>
    </message>
    <message>
        <source>Draft saved at %1.</source>
        <translation>Borrador guardado a las %1.</translation>
    </message>
    <message>
        <source>The message could not be saved automatically: %1</source>
        <translation>No se pudo guardar el mensaje automáticamente: %1</translation>
    </message>
    <message>
        <source>Tarvo ended before the message you were writing was sent or saved.
Open it again?</source>
        <translation>Tarvo se cerró antes de que el mensaje que estaba escribiendo se enviara o guardara.
¿Abrirlo de nuevo?</translation>
    </message>
    <message>
        <source>Tarvo ended before %1 messages you were writing were sent or saved.
Open the latest again? The others are kept among the drafts (Program &gt; Open).</source>
        <translation>Tarvo se cerró antes de que %1 mensajes que estaba escribiendo se enviaran o guardaran.
¿Abrir de nuevo el más reciente? Los demás se guardan entre los borradores (Programa &gt; Abrir).</translation>
    </message>
    <message>
        <source>Sent to 1 recipient at %1.</source>
        <translation>Enviado a 1 destinatario a las %1.</translation>
    </message>
    <message>
        <source>Sent to %1 recipients at %2.</source>
        <translation>Enviado a %1 destinatarios a las %2.</translation>
    </message>
    <message>
        <source>The message was sent, but its copy could not be saved in the sent messages folder.
%1</source>
        <translation>El mensaje se envió, pero su copia no se pudo guardar en la carpeta de mensajes enviados.
%1</translation>
    </message>
    <message>
        <source>The help page could not be opened: no web browser was found.
The page is %1.</source>
        <translation>No se pudo abrir la página de ayuda: no se ha encontrado ningún navegador web.
La página es %1.</translation>
    </message>
    <message>
        <source>Tarvo %1 – one e-mail, sent over SMTP</source>
        <translation>Tarvo %1 – un correo, enviado por SMTP</translation>
    </message>
    <message>
        <source>S&amp;ign</source>
        <translation>&amp;Firmar</translation>
    </message>
    <message>
        <source>&amp;Encrypt</source>
        <translation>&amp;Cifrar</translation>
    </message>
    <message>
        <source>Encrypt is on: the subject is not encrypted.</source>
        <translation>El cifrado está activado: el asunto no se cifra.</translation>
    </message>
    <message>
        <source>Nobody has confirmed that this key belongs to %1:

%2

Compare the fingerprint with the one %1 gives you. Encrypt to this key?</source>
        <translation>Nadie ha confirmado que esta clave pertenezca a %1:

%2

Compare la huella digital con la que le dé %1. ¿Cifrar con esta clave?</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxForm</name>
    <message>
        <source>damaged</source>
        <translation>dañado</translation>
    </message>
    <message>
        <source>Sent.</source>
        <translation>Enviado.</translation>
    </message>
    <message>
        <source>Not sent; it waits for its next try: %1</source>
        <translation>No enviado; el mensaje espera al próximo intento: %1</translation>
    </message>
    <message>
        <source>Needs checking: %1</source>
        <translation>Por comprobar: %1</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>No enviado: %1</translation>
    </message>
    <message>
        <source>It is being sent just now.</source>
        <translation>Se está enviando en este momento.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en espera</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>enviándose</translation>
    </message>
    <message>
        <source>needs checking</source>
        <translation>por comprobar</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <source>Send &amp;now</source>
        <translation>Enviar a&amp;hora</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Bandeja de salida</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Tries</source>
        <translation>Intentos</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Último error</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Próximo intento</translation>
    </message>
    <message>
        <source>Messages in the outbox</source>
        <translation>Mensajes de la bandeja de salida</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Remove the message &quot;%1&quot; to %2 from the outbox? It is not sent.</source>
        <translation>¿Quitar de la bandeja de salida el mensaje «%1» para %2? No se enviará.</translation>
    </message>
    <message>
        <source>It is being sent just now; try again when it is done.</source>
        <translation>Se está enviando en este momento; vuelva a intentarlo cuando termine.</translation>
    </message>
    <message>
        <source>Removed.</source>
        <translation>Quitado.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOutboxPanel</name>
    <message>
        <source>The settings have no account &quot;%1&quot;.</source>
        <translation>La configuración no tiene ninguna cuenta «%1».</translation>
    </message>
    <message>
        <source>Send &amp;later</source>
        <translation>Enviar más &amp;tarde</translation>
    </message>
    <message>
        <source>Send a&amp;t…</source>
        <translation>Programar el en&amp;vío…</translation>
    </message>
    <message>
        <source>&amp;Outbox</source>
        <translation>&amp;Bandeja de salida</translation>
    </message>
    <message>
        <source>Kept in the outbox at %1; it goes in a moment.</source>
        <translation>Guardado en la bandeja de salida a las %1; se enviará en un momento.</translation>
    </message>
    <message>
        <source>Kept in the outbox; it goes at %1.</source>
        <translation>Guardado en la bandeja de salida; envío previsto: %1.</translation>
    </message>
    <message>
        <source>The message could not be sent: %1

This may pass. Keep the message in the outbox? It goes by itself in a minute, and later again if need be.</source>
        <translation>No se pudo enviar el mensaje: %1

Puede ser pasajero. ¿Guardar el mensaje en la bandeja de salida? Se enviará solo dentro de un minuto y, si hace falta, de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Not sent: change the message or the settings, then send again.</source>
        <translation>No enviado: cambie el mensaje o la configuración y vuelva a enviarlo.</translation>
    </message>
    <message>
        <source>Not sent.</source>
        <translation>No enviado.</translation>
    </message>
    <message>
        <source>The message could not be kept in the outbox: %1

It stays in the window.</source>
        <translation>No se pudo guardar el mensaje en la bandeja de salida: %1

Sigue en la ventana.</translation>
    </message>
    <message>
        <source>Kept in the outbox to be checked: the server may have it.</source>
        <translation>Guardado en la bandeja de salida para comprobarlo: puede que el servidor lo tenga.</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered. It is kept in the outbox as &quot;needs checking&quot; and is not sent again by itself.

Check whether it arrived (ask a recipient, or look among the mail your account has sent), then send it again from the outbox (Message &gt; Outbox) or remove it.</source>
        <translation>El servidor no confirmó el mensaje; puede que se haya entregado. Queda en la bandeja de salida como «por comprobar» y no se vuelve a enviar solo.

Compruebe si llegó (pregunte a un destinatario o búsquelo entre el correo enviado por su cuenta) y después vuelva a enviarlo desde la bandeja de salida (Mensaje &gt; Bandeja de salida) o quítelo.</translation>
    </message>
    <message>
        <source>Kept in the outbox; the next try is at %1.</source>
        <translation>Guardado en la bandeja de salida; próximo intento: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
The outbox timer sends them while Tarvo is closed.</source>
        <translation>
            <numerusform>%n mensaje espera en la bandeja de salida.
El temporizador de la bandeja de salida lo envía mientras Tarvo está cerrado.</numerusform>
            <numerusform>%n mensajes esperan en la bandeja de salida.
El temporizador de la bandeja de salida los envía mientras Tarvo está cerrado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Messages waiting in the outbox: %n.
They go when Tarvo starts next, or with &quot;tarvo-cli outbox send&quot;; until then they wait.</source>
        <translation>
            <numerusform>%n mensaje espera en la bandeja de salida.
Se enviará la próxima vez que se inicie Tarvo, o con «tarvo-cli outbox send»; hasta entonces, espera.</numerusform>
            <numerusform>%n mensajes esperan en la bandeja de salida.
Se enviarán la próxima vez que se inicie Tarvo, o con «tarvo-cli outbox send»; hasta entonces, esperan.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Tarvo now?</source>
        <translation>¿Salir de Tarvo ahora?</translation>
    </message>
    <message>
        <source>The message is being sent just now; try again when it is done.</source>
        <translation>El mensaje se está enviando en este momento; vuelva a intentarlo cuando termine.</translation>
    </message>
    <message>
        <source>Taken out of the outbox to be edited.</source>
        <translation>Sacado de la bandeja de salida para editarlo.</translation>
    </message>
    <message>
        <source>This message was kept by tarvo-cli with server options of its own; send it with &quot;tarvo-cli outbox send&quot;.</source>
        <translation>Este mensaje lo guardó tarvo-cli con opciones de servidor propias; envíelo con «tarvo-cli outbox send».</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>No se dio ninguna contraseña para %1.</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n waiting</source>
        <translation>
            <numerusform>Bandeja de salida: %n en espera</numerusform>
            <numerusform>Bandeja de salida: %n en espera</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Abrir la bandeja de salida</translation>
    </message>
    <message numerus="yes">
        <source>%n to check</source>
        <translation>
            <numerusform>%n por comprobar</numerusform>
            <numerusform>%n por comprobar</numerusform>
        </translation>
    </message>
    <message>
        <source>A message from the outbox was sent, but its copy could not be saved in the sent messages folder: %1</source>
        <translation>Se envió un mensaje de la bandeja de salida, pero su copia no se pudo guardar en la carpeta de mensajes enviados: %1</translation>
    </message>
</context>
<context>
    <name>tarvo::TPasswordForm</name>
    <message>
        <source>&amp;Password for %1:</source>
        <translation>C&amp;ontraseña de %1:</translation>
    </message>
    <message>
        <source>&amp;Password for %1 on %2:</source>
        <translation>C&amp;ontraseña de %1 en %2:</translation>
    </message>
</context>
<context>
    <name>tarvo::TSendAtDialog</name>
    <message>
        <source>Send at</source>
        <translation>Programar el envío</translation>
    </message>
    <message>
        <source>The message waits in the outbox and goes at this time (a time past sends it now). Its Date line is the time it goes.</source>
        <translation>El mensaje espera en la bandeja de salida y se envía a esta hora (una hora ya pasada lo envía ahora). Su fecha es la del envío.</translation>
    </message>
    <message>
        <source>Date and time of sending</source>
        <translation>Fecha y hora del envío</translation>
    </message>
    <message>
        <source>&amp;Keep to send then</source>
        <translation>&amp;Enviar a esa hora</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvo::TSettingsForm</name>
    <message>
        <source>CA certificate</source>
        <translation>Certificado de la CA</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Certificados (*.pem *.crt *.cer);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>A login needs an encrypted connection.
Choose STARTTLS or TLS under Security, or leave the User name field empty.</source>
        <translation>Iniciar sesión requiere una conexión cifrada.
Elija STARTTLS o TLS en «Seguridad», o deje vacío el campo «Nombre de usuario».</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Idioma del escritorio</translation>
    </message>
</context>
</TS>
