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
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;eguridad</translation>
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
        <source>&amp;Name</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>&amp;Dirección</translation>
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
    <message>
        <source>Remove a&amp;ll attachments</source>
        <translation>Quitar &amp;todos los adjuntos</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;De:</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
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
        <source>&amp;Remember in the keyring</source>
        <translation>&amp;Recordar en el depósito de claves</translation>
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
        <source>

Before you send it again, check whether it arrived: ask a recipient, or look for it among the mail your account has sent.</source>
        <translation>

Antes de volver a enviarlo, compruebe si ha llegado: pregunte a un destinatario o búsquelo entre los mensajes enviados de su cuenta.</translation>
    </message>
    <message>
        <source>Recover a message</source>
        <translation>Recuperar un mensaje</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Keep among drafts</source>
        <translation>&amp;Guardar entre los borradores</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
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
        <source>Organi&amp;zation</source>
        <translation>Organi&amp;zación</translation>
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
        <translation>Guardar una co&amp;pia de cada mensaje enviado</translation>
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
        <source>&amp;Account</source>
        <translation>Cue&amp;nta</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>optional, e.g. secret-tool lookup host mail.example.org</source>
        <translation>opcional, p. ej. secret-tool lookup host mail.example.org</translation>
    </message>
    <message>
        <source>Identi&amp;ties of the account</source>
        <translation>&amp;Identidades de la cuenta</translation>
    </message>
    <message>
        <source>Add &amp;identity</source>
        <translation>Aña&amp;dir identidad</translation>
    </message>
    <message>
        <source>Remove identit&amp;y</source>
        <translation>&amp;Quitar identidad</translation>
    </message>
    <message>
        <source>&amp;Reply-To address</source>
        <translation>Dirección de respues&amp;ta (Reply-To)</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>opcional</translation>
    </message>
    <message>
        <source>Signat&amp;ure</source>
        <translation>&amp;Firma</translation>
    </message>
    <message>
        <source>Signing &amp;key</source>
        <translation>Clave de fir&amp;ma</translation>
    </message>
    <message>
        <source>the key of the address above</source>
        <translation>la clave de la dirección de arriba</translation>
    </message>
    <message>
        <source>&amp;New…</source>
        <translation>Nue&amp;va…</translation>
    </message>
    <message>
        <source>Pass&amp;word command</source>
        <translation>Co&amp;mando de la contraseña</translation>
    </message>
    <message>
        <source>Login &amp;method</source>
        <translation>Método de &amp;inicio de sesión</translation>
    </message>
    <message>
        <source>Na&amp;me</source>
        <translation>Nom&amp;bre</translation>
    </message>
    <message>
        <source>E-mail addre&amp;ss</source>
        <translation>Direcci&amp;ón de correo</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>S&amp;eguridad</translation>
    </message>
    <message>
        <source>Lang&amp;uage (from the next start)</source>
        <translation>&amp;Idioma (desde el próximo inicio)</translation>
    </message>
</context>
<context>
    <name>TConnectionVerdict</name>
    <message>
        <source>connecting to %1 (TLS)</source>
        <translation>conexión con %1 (TLS)</translation>
    </message>
    <message>
        <source>connecting to %1</source>
        <translation>conexión con %1</translation>
    </message>
    <message>
        <source>the server&apos;s greeting</source>
        <translation>saludo del servidor</translation>
    </message>
    <message>
        <source>the login (AUTH)</source>
        <translation>inicio de sesión (AUTH)</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>envío</translation>
    </message>
    <message>
        <source>the end of the session</source>
        <translation>fin de la sesión</translation>
    </message>
    <message>
        <source>try port 465 with TLS</source>
        <translation>pruebe el puerto 465 con TLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS</source>
        <translation>pruebe el puerto 587 con STARTTLS</translation>
    </message>
    <message>
        <source>try port 587 with STARTTLS or 465 with TLS</source>
        <translation>pruebe el puerto 587 con STARTTLS o el 465 con TLS</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired: its administrator must renew it.</source>
        <translation>El certificado del servidor ha caducado: su administrador debe renovarlo.</translation>
    </message>
    <message>
        <source>The certificate is not made out to &quot;%1&quot;: enter the server name exactly as the provider gives it.</source>
        <translation>El certificado no está emitido a nombre de «%1»: escriba el nombre del servidor exactamente como lo indica el proveedor.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; does not vouch for this certificate: check that it holds the certificate of the CA that signed the server&apos;s.</source>
        <translation>El archivo CA «%1» no avala este certificado: compruebe que contiene el certificado de la autoridad que firmó el del servidor.</translation>
    </message>
    <message>
        <source>The certificate is not signed by a known authority. For a self-hosted server, name its CA certificate in the CA file setting.</source>
        <translation>El certificado no está firmado por ninguna autoridad conocida. Para un servidor propio, indique su certificado CA en el ajuste «Archivo CA».</translation>
    </message>
    <message>
        <source>The server on port %1 may not speak TLS from the first byte: try STARTTLS on port 587, or None on port 25.</source>
        <translation>Puede que el servidor del puerto %1 no hable TLS desde el primer byte: pruebe STARTTLS en el puerto 587, o Ninguna en el puerto 25.</translation>
    </message>
    <message>
        <source>Port 465 expects TLS from the first byte: choose TLS.</source>
        <translation>El puerto 465 espera TLS desde el primer byte: elija TLS.</translation>
    </message>
    <message>
        <source>No answer from %1: the host may be down or the network may drop this port; %2.</source>
        <translation>No hay respuesta de %1: puede que el equipo esté apagado o que la red bloquee este puerto; %2.</translation>
    </message>
    <message>
        <source>The server connected but sent no greeting. If it expects TLS from the first byte (usually on port 465), choose TLS.</source>
        <translation>La conexión se estableció, pero el servidor no envió ningún saludo. Si espera TLS desde el primer byte (normalmente en el puerto 465), elija TLS.</translation>
    </message>
    <message>
        <source>Check the user name and the password.</source>
        <translation>Compruebe el nombre de usuario y la contraseña.</translation>
    </message>
    <message>
        <source>The server does not take a session from here now; %1, or ask the provider.</source>
        <translation>El servidor no acepta ahora sesiones desde aquí; %1, o consulte al proveedor.</translation>
    </message>
    <message>
        <source>The server would not start TLS: try TLS on port 465.</source>
        <translation>El servidor se negó a iniciar TLS: pruebe TLS en el puerto 465.</translation>
    </message>
    <message>
        <source>Check the server name and the security mode.</source>
        <translation>Compruebe el nombre del servidor y el modo de seguridad.</translation>
    </message>
    <message>
        <source>Everything before QUIT worked: mail can most likely be sent.</source>
        <translation>Todo funcionó antes de QUIT: lo más probable es que se pueda enviar correo.</translation>
    </message>
    <message>
        <source>This server or port does not offer STARTTLS: choose TLS on port 465, or None only on a network you trust.</source>
        <translation>Este servidor o puerto no ofrece STARTTLS: elija TLS en el puerto 465, o Ninguna solo en una red de confianza.</translation>
    </message>
    <message>
        <source>The encrypted session after STARTTLS could not be set up: try TLS on port 465.</source>
        <translation>No se pudo establecer la sesión cifrada después de STARTTLS: pruebe TLS en el puerto 465.</translation>
    </message>
    <message>
        <source>Enter the SMTP server.</source>
        <translation>Escriba el servidor SMTP.</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection: choose STARTTLS or TLS.</source>
        <translation>La contraseña solo se envía por una conexión cifrada: elija STARTTLS o TLS.</translation>
    </message>
    <message>
        <source>The server offers no login Tarvo can use; if it needs none, leave the user name empty.</source>
        <translation>El servidor no ofrece ningún inicio de sesión que Tarvo pueda usar; si no lo necesita, deje vacío el nombre de usuario.</translation>
    </message>
    <message>
        <source>Mail can be sent with these settings.</source>
        <translation>Con estos ajustes se puede enviar correo.</translation>
    </message>
    <message>
        <source>The server stopped answering; try again later.</source>
        <translation>El servidor dejó de responder; inténtelo más tarde.</translation>
    </message>
    <message>
        <source>No server of that name was found: check the server name.</source>
        <translation>No se encontró ningún servidor con ese nombre: compruebe el nombre del servidor.</translation>
    </message>
    <message>
        <source>Check the server name and the port; the network may block port %1: %2.</source>
        <translation>Compruebe el nombre del servidor y el puerto; puede que la red bloquee el puerto %1: %2.</translation>
    </message>
    <message>
        <source>The connection broke off; try again.</source>
        <translation>La conexión se cortó; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>La conexión funciona.</translation>
    </message>
    <message>
        <source>Failed at %1: %2</source>
        <translation>Falló en el paso «%1»: %2</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name: choose auto, or a method it offers.</source>
        <translation>El servidor no ofrece el método de inicio de sesión que indica la configuración: elija «auto» o un método que ofrezca.</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password, so it may not be the server it claims to be: check the server name, and send nothing through it until its administrator has explained this.</source>
        <translation>El servidor no pudo demostrar que conoce la contraseña, así que quizá no sea el servidor que dice ser: compruebe el nombre del servidor y no envíe nada a través de él hasta que su administrador lo haya explicado.</translation>
    </message>
    <message>
        <source>This login method needs Tarvo&apos;s SASL module, which could not be loaded: reinstall Tarvo, or choose auto.</source>
        <translation>Este método de inicio de sesión necesita el módulo SASL de Tarvo, que no se pudo cargar: reinstale Tarvo o elija «auto».</translation>
    </message>
    <message>
        <source>This login method cannot be used here now (GSSAPI needs a Kerberos ticket: run kinit); or choose auto.</source>
        <translation>Este método de inicio de sesión no se puede usar aquí ahora (GSSAPI necesita un tique de Kerberos: ejecute kinit); o elija «auto».</translation>
    </message>
</context>
<context>
    <name>TErrorText</name>
    <message>
        <source>Connection refused</source>
        <translation>Conexión rechazada</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Se agotó el tiempo de conexión</translation>
    </message>
    <message>
        <source>No route to the host</source>
        <translation>No hay ruta hasta el equipo</translation>
    </message>
    <message>
        <source>The network is unreachable</source>
        <translation>La red no es accesible</translation>
    </message>
    <message>
        <source>The network is down</source>
        <translation>La red no está disponible</translation>
    </message>
    <message>
        <source>The connection was reset by the server</source>
        <translation>El servidor restableció la conexión</translation>
    </message>
    <message>
        <source>The connection was aborted</source>
        <translation>La conexión se interrumpió</translation>
    </message>
    <message>
        <source>The connection was closed</source>
        <translation>La conexión se cerró</translation>
    </message>
    <message>
        <source>The address is not available</source>
        <translation>La dirección no está disponible</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>No se puede conectar con %1 en el puerto %2: %3</translation>
    </message>
    <message>
        <source>Host not found: %1</source>
        <translation>No se encontró el equipo: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up: %1</source>
        <translation>No se pudo establecer la conexión cifrada: %1</translation>
    </message>
    <message>
        <source>The encrypted connection could not be set up (%1)</source>
        <translation>No se pudo establecer la conexión cifrada (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired</source>
        <translation>El certificado del servidor ha caducado</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is made out to another name</source>
        <translation>El certificado del servidor está emitido a otro nombre</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not signed by a trusted authority</source>
        <translation>El certificado del servidor no está firmado por ninguna autoridad de confianza</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS</source>
        <translation>El servidor no ofrece STARTTLS</translation>
    </message>
    <message>
        <source>The server offers no way of logging in that Tarvo can use</source>
        <translation>El servidor no ofrece ningún inicio de sesión que Tarvo pueda usar</translation>
    </message>
    <message>
        <source>The password is only sent over an encrypted connection</source>
        <translation>La contraseña solo se envía por una conexión cifrada</translation>
    </message>
    <message>
        <source>No SMTP server is set</source>
        <translation>No hay ningún servidor SMTP configurado</translation>
    </message>
    <message>
        <source>The message holds a NUL byte, which SMTP cannot carry</source>
        <translation>El mensaje contiene un byte NUL, que SMTP no puede transportar</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>El servidor no respondió a tiempo</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>The server did not confirm the message; it may have been delivered.</source>
        <translation>El servidor no confirmó el mensaje; puede que se haya entregado.</translation>
    </message>
    <message>
        <source>The server does not offer the login method the settings name</source>
        <translation>El servidor no ofrece el método de inicio de sesión que indica la configuración</translation>
    </message>
    <message>
        <source>The server could not prove that it knows the password</source>
        <translation>El servidor no pudo demostrar que conoce la contraseña</translation>
    </message>
    <message>
        <source>This login method cannot be used here now</source>
        <translation>Este método de inicio de sesión no se puede usar aquí ahora</translation>
    </message>
    <message>
        <source>This login method is not available: the SASL module could not be loaded</source>
        <translation>Este método de inicio de sesión no está disponible: no se pudo cargar el módulo SASL</translation>
    </message>
</context>
<context>
    <name>TKeychainStore</name>
    <message>
        <source>the keyring did not answer in time</source>
        <translation>el depósito de claves no respondió a tiempo</translation>
    </message>
    <message>
        <source>The password could not be saved in the keyring: %1</source>
        <translation>No se pudo guardar la contraseña en el depósito de claves: %1</translation>
    </message>
</context>
<context>
    <name>TPasswordCommand</name>
    <message>
        <source>Cannot run the password command: %1</source>
        <translation>No se puede ejecutar la orden de contraseña: %1</translation>
    </message>
    <message>
        <source>The password command failed with exit status %1</source>
        <translation>La orden de contraseña falló con el estado de salida %1</translation>
    </message>
    <message>
        <source>The password command was ended by signal %1</source>
        <translation>La orden de contraseña terminó por la señal %1</translation>
    </message>
    <message>
        <source>Tarvo could not wait for the password command</source>
        <translation>Tarvo no pudo esperar a la orden de contraseña</translation>
    </message>
    <message>
        <source>The password command printed no password</source>
        <translation>La orden de contraseña no escribió ninguna contraseña</translation>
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
    <name>tarvo::TAboutForm</name>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>Enter opens it; the context menu copies it.</source>
        <translation>Intro lo abre; el menú contextual lo copia.</translation>
    </message>
</context>
<context>
    <name>tarvo::TAccountEditor</name>
    <message>
        <source>New account</source>
        <translation>Nueva cuenta</translation>
    </message>
    <message>
        <source>Name of the account (as the From field shows it, e.g. Work):</source>
        <translation>Nombre de la cuenta (tal como lo muestra el campo De, p. ej. Trabajo):</translation>
    </message>
    <message>
        <source>Automatic (the strongest both sides know)</source>
        <translation>Automático (el más fuerte que ambos lados conocen)</translation>
    </message>
    <message>
        <source>Default account</source>
        <translation>Cuenta predeterminada</translation>
    </message>
    <message>
        <source>There is an account called &quot;%1&quot; already, or the name cannot be used. Choose another name.</source>
        <translation>Ya hay una cuenta llamada «%1», o ese nombre no se puede usar. Elija otro nombre.</translation>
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
    <message>
        <source>Attachments</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Enter opens the chosen file; Delete takes it off the message.</source>
        <translation>Intro abre el archivo elegido; Supr lo quita del mensaje.</translation>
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
    <message>
        <source>What the server and Tarvo said</source>
        <translation>Lo que dijeron el servidor y Tarvo</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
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
    <message>
        <source>(no subject)</source>
        <translation>(sin asunto)</translation>
    </message>
    <message>
        <source>(no recipients)</source>
        <translation>(sin destinatarios)</translation>
    </message>
    <message>
        <source>Tarvo ended before this message was sent or saved.</source>
        <translation>Tarvo se cerró antes de que este mensaje se enviara o guardara.</translation>
    </message>
    <message>
        <source>Tarvo ended before this message (%1 of %2) was sent or saved.</source>
        <translation>Tarvo se cerró antes de que este mensaje (%1 de %2) se enviara o guardara.</translation>
    </message>
    <message>
        <source>%1

Subject: %2
Recipients: %3
Last changed: %4</source>
        <translation>%1

Asunto: %2
Destinatarios: %3
Último cambio: %4</translation>
    </message>
    <message>
        <source>Sends the message now (Ctrl+Enter).</source>
        <translation>Envía el mensaje ahora (Ctrl+Intro).</translation>
    </message>
    <message>
        <source>Adds files to the message.</source>
        <translation>Adjunta archivos al mensaje.</translation>
    </message>
    <message>
        <source>The mail server, the sender and the other settings.</source>
        <translation>El servidor de correo, el remitente y los demás ajustes.</translation>
    </message>
    <message>
        <source>Space opens the list: low, normal or high.</source>
        <translation>Espacio abre la lista: baja, normal o alta.</translation>
    </message>
    <message>
        <source>Ctrl+Enter sends the message; Ctrl+Tab moves on to the next control.</source>
        <translation>Ctrl+Intro envía el mensaje; Ctrl+Tab pasa al siguiente control.</translation>
    </message>
</context>
<context>
    <name>tarvo::TOAuthSignInBox</name>
    <message>
        <source>OAuth2 sign-in</source>
        <translation>Inicio de sesión OAuth2</translation>
    </message>
    <message>
        <source>Sign &amp;in…</source>
        <translation>Iniciar sesión en el navega&amp;dor…</translation>
    </message>
    <message>
        <source>None: log in with a password</source>
        <translation>Ninguno: iniciar sesión con contraseña</translation>
    </message>
    <message>
        <source>secret, if any</source>
        <translation>secreto, si lo hay</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>ID de cliente</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Secreto de cliente</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>P&amp;rovider:</source>
        <translation>Plata&amp;forma:</translation>
    </message>
    <message>
        <source>Cancel sign-&amp;in</source>
        <translation>Cancelar e&amp;l inicio de sesión</translation>
    </message>
    <message>
        <source>Waiting for the browser…</source>
        <translation>Esperando al navegador…</translation>
    </message>
    <message>
        <source>Not signed in: canceled.</source>
        <translation>No se ha iniciado sesión: cancelado.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>No se ha iniciado sesión.</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Sesión iniciada como %1.</translation>
    </message>
    <message>
        <source>Client ID and s&amp;ecret:</source>
        <translation>ID &amp;y secreto de cliente:</translation>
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
        <translation>E&amp;nviar más tarde</translation>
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
        <source>A message from the outbox was sent, but its copy could not be saved in the sent messages folder: %1</source>
        <translation>Se envió un mensaje de la bandeja de salida, pero su copia no se pudo guardar en la carpeta de mensajes enviados: %1</translation>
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
    <message numerus="yes">
        <source>%n to check</source>
        <translation>
            <numerusform>%n por comprobar</numerusform>
            <numerusform>%n por comprobar</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Abrir la bandeja de salida</translation>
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
<context>
    <name>tarvo::TSpellChecking</name>
    <message>
        <source>&amp;Check Spelling While Typing</source>
        <translation>Revisar la ortografía al &amp;escribir</translation>
    </message>
    <message>
        <source>Spell checking is not available</source>
        <translation>La revisión ortográfica no está disponible</translation>
    </message>
    <message>
        <source>No dictionary installed</source>
        <translation>No hay ningún diccionario instalado</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Sin sugerencias</translation>
    </message>
    <message>
        <source>&amp;Add to Dictionary</source>
        <translation>&amp;Añadir al diccionario</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Spe&amp;lling</source>
        <translation>&amp;Ortografía</translation>
    </message>
</context>
</TS>
