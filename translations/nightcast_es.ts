<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>NightcastKit::Accessibility</name>
    <message>
        <source>Forecast chart</source>
        <translation>Gráfico de previsión</translation>
    </message>
    <message>
        <source>Forecast chart for %1</source>
        <translation>Gráfico de previsión de %1</translation>
    </message>
    <message>
        <source>%1, updated today at %2</source>
        <translation>%1, actualizado hoy a las %2</translation>
    </message>
    <message>
        <source>%1, updated %2 at %3</source>
        <translation>%1, actualizado el %2 a las %3</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Cargando el gráfico</translation>
    </message>
    <message>
        <source>Chart unavailable: %1</source>
        <translation>Gráfico no disponible: %1</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartAge</name>
    <message>
        <source>just now</source>
        <translation>ahora mismo</translation>
    </message>
    <message>
        <source>today at %1 (%2)</source>
        <translation>hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>%1 at %2 (%3)</source>
        <translation>el %1 a las %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>hace %n minuto</numerusform>
            <numerusform>hace %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>hace %n hora</numerusform>
            <numerusform>hace %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>hace %n día</numerusform>
            <numerusform>hace %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>d MMM</source>
        <extracomment>A date of this year as a QLocale pattern: d day, MMM month (&quot;19 Dec&quot;).</extracomment>
        <translation>d MMM</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartError</name>
    <message>
        <source>The Nightcast Chart server answered with status %1.</source>
        <translation>El servidor de Nightcast Chart respondió con el estado %1.</translation>
    </message>
    <message>
        <source>The server did not return an image (%1).</source>
        <translation>El servidor no devolvió una imagen (%1).</translation>
    </message>
    <message>
        <source>no content type</source>
        <translation>sin tipo de contenido</translation>
    </message>
    <message>
        <source>The transfer was closed.</source>
        <translation>La transferencia se cerró.</translation>
    </message>
    <message>
        <source>No chart service is set. Choose one in Settings (%1).</source>
        <translation>No hay ningún servicio de gráficos configurado. Elige uno en Ajustes (%1).</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>The chart is too large (more than %1).</source>
        <translation>El gráfico es demasiado grande (más de %1).</translation>
    </message>
    <message>
        <source>the body expands to far more than its compressed size.</source>
        <translation>el contenido se expande mucho más allá de su tamaño comprimido.</translation>
    </message>
    <message>
        <source>the body is not the compressed data it says.</source>
        <translation>el contenido no son los datos comprimidos que indica.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartService</name>
    <message>
        <source>The request timed out.</source>
        <translation>Se agotó el tiempo de espera de la solicitud.</translation>
    </message>
    <message>
        <source>The chart service did not answer over HTTPS (%1).</source>
        <translation>El servicio de gráficos no respondió por HTTPS (%1).</translation>
    </message>
    <message>
        <source>The downloaded image is %1 x %2 pixels, which is not a chart: a chart is at most %3 times as wide as it is high, or as high as it is wide.</source>
        <translation>La imagen descargada mide %1 x %2 píxeles, lo que no es un gráfico: un gráfico es como mucho %3 veces más ancho que alto, o más alto que ancho.</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Conexión cerrada</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has headers of more than %1 KB.</source>
        <translation>La respuesta del servicio de gráficos tiene encabezados de más de %1 KB.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has more than %1 headers.</source>
        <translation>La respuesta del servicio de gráficos tiene más de %1 encabezados.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer does not say its length readably.</source>
        <translation>La respuesta del servicio de gráficos no indica su longitud de forma legible.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::DesktopEntry</name>
    <message>
        <source>Nightcast Chart Widget</source>
        <extracomment>The widget&apos;s name in the desktop&apos;s menus and start-up settings.</extracomment>
        <translation>Widget de gráficos Nightcast</translation>
    </message>
    <message>
        <source>Show a site&apos;s observing forecast chart on the desktop</source>
        <translation>Muestra en el escritorio el gráfico de previsión de observación de un lugar</translation>
    </message>
    <message>
        <source>Nightcast Monitor</source>
        <extracomment>The product&apos;s name, in menus and software centres; keep it unless your language writes it differently.</extracomment>
        <translation>Nightcast Monitor</translation>
    </message>
    <message>
        <source>Observing Forecast</source>
        <extracomment>What kind of program this is, beside its name in some menus.</extracomment>
        <translation>Previsión de observación</translation>
    </message>
    <message>
        <source>Watch the astronomical observing forecast chart of your sites</source>
        <translation>Sigue el gráfico de previsión de observación astronómica de tus lugares</translation>
    </message>
    <message>
        <source>astronomy;forecast;seeing;transparency;clouds;telescope;</source>
        <extracomment>Search words for the application&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>astronomía;previsión;seeing;transparencia;nubes;telescopio;</translation>
    </message>
    <message>
        <source>astronomy;forecast;widget;desktop;</source>
        <extracomment>Search words for the widget&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>astronomía;previsión;widget;escritorio;</translation>
    </message>
    <message>
        <source>New Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Ventana nueva</translation>
    </message>
    <message>
        <source>New Overview Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Nueva ventana de resumen</translation>
    </message>
    <message>
        <source>Watch the observing forecast for your astronomy sites</source>
        <translation>Sigue la previsión de observación de tus lugares de astronomía</translation>
    </message>
    <message>
        <source>Refreshes every 12 or 24 hours, and on demand</source>
        <translation>Se actualiza cada 12 o 24 horas, y cuando se le pide</translation>
    </message>
    <message>
        <source>Pick a site by country and region, use your location, or reopen a recent site</source>
        <translation>Elige un lugar por país y región, usa tu ubicación o vuelve a abrir un lugar reciente</translation>
    </message>
    <message>
        <source>Copy the chart with or without its key, or open the site&apos;s details page</source>
        <translation>Copia el gráfico con o sin su leyenda, o abre la página de detalles del lugar</translation>
    </message>
    <message>
        <source>A desktop widget shows a chosen site&apos;s chart</source>
        <translation>Un widget de escritorio muestra el gráfico del lugar elegido</translation>
    </message>
    <message>
        <source>The About window</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>La ventana Acerca de</translation>
    </message>
    <message>
        <source>astronomy</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>astronomía</translation>
    </message>
    <message>
        <source>forecast</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>previsión</translation>
    </message>
    <message>
        <source>seeing</source>
        <extracomment>A search word in software centres: the astronomers&apos; seeing, the steadiness of the air.</extracomment>
        <translation>seeing</translation>
    </message>
    <message>
        <source>telescope</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>telescopio</translation>
    </message>
    <message>
        <source>The first release for Linux: chart windows, the desktop widget, and the chart service chosen in Settings.</source>
        <extracomment>The release notes of the first version.</extracomment>
        <translation>La primera versión para Linux: ventanas de gráficos, el widget de escritorio y el servicio de gráficos elegido en Ajustes.</translation>
    </message>
    <message>
        <source>Nightcast Monitor downloads each observing site&apos;s forecast chart, whose colors stand for cloud cover, sky transparency, seeing, wind, humidity and temperature, and shows it in its own window with a color key in imperial or metric units.</source>
        <translation>Nightcast Monitor descarga el gráfico de previsión de cada lugar de observación, cuyos colores representan la nubosidad, la transparencia del cielo, el seeing, el viento, la humedad y la temperatura, y lo muestra en su propia ventana con una leyenda de colores en unidades imperiales o métricas.</translation>
    </message>
    <message>
        <source>A site&apos;s forecast chart with its color key</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>El gráfico de previsión de un lugar con su leyenda de colores</translation>
    </message>
</context>
<context>
    <name>NightcastKit::Geo</name>
    <message>
        <source>%1 mi</source>
        <translation>%1 mi</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
</context>
<context>
    <name>NightcastKit::Legend</name>
    <message>
        <source>%1% covered</source>
        <translation>%1 % cubierto</translation>
    </message>
    <message>
        <source>Cloud Cover</source>
        <translation>Nubosidad</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Cubierto</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Despejado</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Deficiente</translation>
    </message>
    <message>
        <source>Below Average</source>
        <translation>Inferior a lo normal</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Above Average</source>
        <translation>Superior a lo normal</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>%1 %2/%3</source>
        <translation>%1 %2/%3</translation>
    </message>
    <message>
        <source>Seeing</source>
        <translation>Seeing</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Malo</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bueno</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excelente</translation>
    </message>
    <message>
        <source>&lt;%1%</source>
        <translation>&lt;%1 %</translation>
    </message>
    <message>
        <source>%1% to %2%</source>
        <translation>%1–%2 %</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humedad</translation>
    </message>
    <message>
        <source>&gt;%1 km/h</source>
        <translation>&gt;%1 km/h</translation>
    </message>
    <message>
        <source>&gt;%1 mph</source>
        <translation>&gt;%1 mph</translation>
    </message>
    <message>
        <source>%1 to %2 km/h</source>
        <translation>%1 a %2 km/h</translation>
    </message>
    <message>
        <source>%1 to %2 mph</source>
        <translation>%1 a %2 mph</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Viento</translation>
    </message>
    <message>
        <source>%1°C</source>
        <translation>%1°C</translation>
    </message>
    <message>
        <source>%1°F</source>
        <translation>%1°F</translation>
    </message>
    <message>
        <source>&lt; %1</source>
        <translation>&lt; %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>&gt; %1</source>
        <translation>&gt; %1</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSites</name>
    <message>
        <source>My Sites</source>
        <translation>Mis lugares</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>%1 is missing.</source>
        <translation>Falta %1.</translation>
    </message>
    <message>
        <source>%1 has both a minus sign and a hemisphere.</source>
        <translation>%1 tiene a la vez un signo menos y un hemisferio.</translation>
    </message>
    <message>
        <source>%1 is not a number of degrees, or degrees, minutes and seconds: %2</source>
        <translation>%1 no es un número de grados, ni grados, minutos y segundos: %2</translation>
    </message>
    <message>
        <source>%1: only the last of degrees, minutes and seconds may have decimals.</source>
        <translation>%1: solo el último de grados, minutos y segundos puede tener decimales.</translation>
    </message>
    <message>
        <source>%1: minutes and seconds must be below 60.</source>
        <translation>%1: los minutos y los segundos deben ser menores que 60.</translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90 degrees.</source>
        <translation>La latitud debe estar entre -90 y 90 grados.</translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180 degrees.</source>
        <translation>La longitud debe estar entre -180 y 180 grados.</translation>
    </message>
    <message>
        <source>The site key is missing.</source>
        <translation>Falta la clave del lugar.</translation>
    </message>
    <message>
        <source>The site key is longer than %1 characters.</source>
        <translation>La clave del lugar tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The site key may hold only the letters A to Z and digits: %1</source>
        <translation>La clave del lugar solo puede tener letras de la A a la Z y cifras: %1</translation>
    </message>
    <message>
        <source>The site needs a name.</source>
        <translation>El lugar necesita un nombre.</translation>
    </message>
    <message>
        <source>The key %1 is already the catalog&apos;s key of %2.</source>
        <translation>La clave %1 ya es la clave de %2 en el catálogo.</translation>
    </message>
    <message>
        <source>The key %1 is already the key of your site %2.</source>
        <translation>La clave %1 ya es la clave de tu lugar %2.</translation>
    </message>
    <message>
        <source>not JSON (%1 at offset %2)</source>
        <translation>no es JSON (%1 en la posición %2)</translation>
    </message>
    <message>
        <source>expected an array at the top level</source>
        <translation>se esperaba una lista en el nivel superior</translation>
    </message>
    <message>
        <source>expected an object at %1</source>
        <translation>se esperaba un objeto en %1</translation>
    </message>
    <message>
        <source>expected a string at %1.%2</source>
        <translation>se esperaba un texto en %1.%2</translation>
    </message>
    <message>
        <source>%1 at %2.key</source>
        <translation>%1 en %2.key</translation>
    </message>
    <message>
        <source>the key %1 appears twice, at %2.key</source>
        <translation>la clave %1 aparece dos veces, en %2.key</translation>
    </message>
    <message>
        <source>expected a latitude from -90 to 90 at %1.lat</source>
        <translation>se esperaba una latitud de -90 a 90 en %1.lat</translation>
    </message>
    <message>
        <source>expected a longitude from -180 to 180 at %1.lon</source>
        <translation>se esperaba una longitud de -180 a 180 en %1.lon</translation>
    </message>
    <message>
        <source>expected &quot;imperial&quot; or &quot;metric&quot; at %1.units</source>
        <translation>se esperaba &quot;imperial&quot; o &quot;metric&quot; en %1.units</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already the catalog&apos;s key of %3</source>
        <translation>la clave %1 en %2.key ya es la clave de %3 en el catálogo</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already used at %3.key</source>
        <translation>la clave %1 en %2.key ya se usa en %3.key</translation>
    </message>
    <message>
        <source>The name may not hold control characters.</source>
        <translation>El nombre no puede contener caracteres de control.</translation>
    </message>
    <message>
        <source>The name is longer than %1 characters.</source>
        <translation>El nombre tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The region may not hold control characters.</source>
        <translation>La región no puede contener caracteres de control.</translation>
    </message>
    <message>
        <source>The region is longer than %1 characters.</source>
        <translation>La región tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>%1 at %2.name</source>
        <translation>%1 en %2.name</translation>
    </message>
    <message>
        <source>%1 at %2.region</source>
        <translation>%1 en %2.region</translation>
    </message>
    <message>
        <source>%1 at countries[%2].regions[%3].name</source>
        <translation>%1 en countries[%2].regions[%3].name</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s), more than the %1 that are kept</source>
        <translation>
            <numerusform>%n lugar, más de los %1 que se conservan</numerusform>
            <numerusform>%n lugares, más de los %1 que se conservan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it holds %n site(s), and at most %1 own sites are kept</source>
        <translation>
            <numerusform>contiene %n lugar, y se conservan como máximo %1 lugares propios</numerusform>
            <numerusform>contiene %n lugares, y se conservan como máximo %1 lugares propios</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSitesStore</name>
    <message>
        <source>Your stored sites cannot be read (%1).</source>
        <translation>No se pueden leer tus lugares guardados (%1).</translation>
    </message>
    <message>
        <source>Your unreadable stored sites could not be kept in %1 (%2), so they were not replaced.</source>
        <translation>Tus lugares guardados ilegibles no se pudieron conservar en %1 (%2), así que no se reemplazaron.</translation>
    </message>
    <message>
        <source>Your sites could not be saved.</source>
        <translation>No se pudieron guardar tus lugares.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large to be a site catalog.</source>
        <translation>%1 es demasiado grande para ser un catálogo de lugares.</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 no se importó: %2</translation>
    </message>
    <message>
        <source>Your sites could not be saved: the settings file %1 holds lines that cannot be read.</source>
        <translation>No se pudieron guardar tus lugares: el archivo de ajustes %1 contiene líneas que no se pueden leer.</translation>
    </message>
    <message>
        <source>%1 was not imported: with its sites you would have %2, and at most %3 own sites are kept.</source>
        <translation>%1 no se importó: con sus lugares tendrías %2, y se conservan como máximo %3 lugares propios.</translation>
    </message>
    <message numerus="yes">
        <source>You have %n site(s), as many as can be kept. Remove one before adding another.</source>
        <translation>
            <numerusform>Tienes %n lugar, tantos como se pueden conservar. Quita uno antes de añadir otro.</numerusform>
            <numerusform>Tienes %n lugares, tantos como se pueden conservar. Quita uno antes de añadir otro.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::ServiceHost</name>
    <message>
        <source>“%1” is not a chart service address: %2 Enter a host name, optionally with a port, such as charts.example.org or charts.example.org:8443.</source>
        <translation>«%1» no es una dirección de servicio de gráficos: %2 Escribe un nombre de host, con un puerto si hace falta, como charts.example.org o charts.example.org:8443.</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>está vacía.</translation>
    </message>
    <message>
        <source>leave out the “https://”; only the host goes here.</source>
        <translation>quita el «https://»; aquí solo va el host.</translation>
    </message>
    <message>
        <source>the “[” of an IPv6 address is never closed.</source>
        <translation>el «[» de una dirección IPv6 no se cierra.</translation>
    </message>
    <message>
        <source>only a port may follow an IPv6 address.</source>
        <translation>tras una dirección IPv6 solo puede ir un puerto.</translation>
    </message>
    <message>
        <source>“%1” is not an IPv6 address.</source>
        <translation>«%1» no es una dirección IPv6.</translation>
    </message>
    <message>
        <source>the port after “:” is missing.</source>
        <translation>falta el puerto tras «:».</translation>
    </message>
    <message>
        <source>a host name has only letters, digits, hyphens and dots.</source>
        <translation>un nombre de host solo tiene letras, cifras, guiones y puntos.</translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535.</source>
        <translation>el puerto debe ser un número del 1 al 65535.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::UnitsPreference</name>
    <message>
        <source>Automatic</source>
        <translation>Automáticas</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Imperiales (F, mph)</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Métricas (C, km/h)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Acknowledgements</name>
    <message>
        <source>Nightcast Monitor is owned by %1.</source>
        <translation>Nightcast Monitor es propiedad de %1.</translation>
    </message>
    <message>
        <source>The charts and their data are not part of the app; they remain with Nightcast Chart and its owner.</source>
        <translation>Los gráficos y sus datos no forman parte de la app; siguen siendo de Nightcast Chart y de su propietario.</translation>
    </message>
    <message>
        <source>The app is not an official product of Nightcast Chart.</source>
        <translation>La app no es un producto oficial de Nightcast Chart.</translation>
    </message>
    <message>
        <source>It shows the charts with the permission of Nightcast Chart&apos;s owner, which was given to this app and does not pass to anyone else.</source>
        <translation>Muestra los gráficos con el permiso del propietario de Nightcast Chart, que se dio a esta app y no pasa a nadie más.</translation>
    </message>
    <message>
        <source>The charts and the forecast data in them come from %1.</source>
        <translation>Los gráficos y los datos de previsión que contienen proceden de %1.</translation>
    </message>
    <message>
        <source>Nightcast Chart was created by %1, who designed its web pages and wrote the software that generates the charts.</source>
        <translation>Nightcast Chart fue creado por %1, que diseñó sus páginas web y escribió el programa que genera los gráficos.</translation>
    </message>
    <message>
        <source>The app downloads each chart from that site when you open it.</source>
        <translation>La app descarga cada gráfico de ese sitio cuando lo abres.</translation>
    </message>
    <message>
        <source>Ownership</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>Forecast model</source>
        <translation>Modelo de previsión</translation>
    </message>
    <message>
        <source>The forecasts come from a numerical weather model designed by %1 and computed at %2.</source>
        <translation>Las previsiones proceden de un modelo meteorológico numérico diseñado por %1 y calculado en %2.</translation>
    </message>
    <message>
        <source>The charts credit the data to %1.</source>
        <translation>La fuente de los datos que citan los gráficos es %1.</translation>
    </message>
    <message>
        <source>Neither is affiliated with Nightcast Chart, as its %1 notes.</source>
        <translation>Ninguno de los dos está afiliado a Nightcast Chart, como indica su %1.</translation>
    </message>
    <message>
        <source>credits page</source>
        <translation>página de créditos</translation>
    </message>
    <message>
        <source>Darkness line</source>
        <translation>Línea de oscuridad</translation>
    </message>
    <message>
        <source>The darkness line on each chart uses an algorithm by %1 that extends work first published in a magazine article in 1998.</source>
        <translation>La línea de oscuridad de cada gráfico usa un algoritmo de %1 que amplía un trabajo publicado por primera vez en un artículo de revista en 1998.</translation>
    </message>
    <message>
        <source>Site list</source>
        <translation>Lista de lugares</translation>
    </message>
    <message>
        <source>The list of sites and their coordinates was built from the Nightcast Chart website.</source>
        <translation>La lista de lugares y sus coordenadas se elaboró a partir del sitio web de Nightcast Chart.</translation>
    </message>
    <message>
        <source>Sites that the website does not plot on its map are listed but skipped when the app looks for the closest chart.</source>
        <translation>Los lugares que el sitio web no sitúa en su mapa aparecen en la lista, pero la app los salta al buscar el gráfico más cercano.</translation>
    </message>
    <message>
        <source>The place names and coordinates in this build come from %1, licensed under %2, and were selected, filtered and modified for the list.</source>
        <translation>Los nombres de lugares y las coordenadas de esta compilación proceden de %1, con licencia %2, y se seleccionaron, filtraron y modificaron para la lista.</translation>
    </message>
    <message>
        <source>Nearest site</source>
        <translation>Lugar más cercano</translation>
    </message>
    <message>
        <source>The distance from your position to each site uses the haversine formula on a spherical Earth with a mean radius of 6371.0088 km.</source>
        <translation>La distancia de tu posición a cada lugar usa la fórmula del semiverseno sobre una Tierra esférica de radio medio 6371,0088 km.</translation>
    </message>
    <message>
        <source>In Memory of %1</source>
        <translation>En memoria de %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::AppCommandTable</name>
    <message>
        <source>&amp;New Window</source>
        <translation>Ventana &amp;nueva</translation>
    </message>
    <message>
        <source>New &amp;Overview Window</source>
        <translation>Nueva ventana de &amp;resumen</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>&amp;Cerrar ventana</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>Aj&amp;ustes…</translation>
    </message>
    <message>
        <source>&amp;Night Vision</source>
        <translation>Visión &amp;nocturna</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Ampliar</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Reducir</translation>
    </message>
    <message>
        <source>&amp;Half Size</source>
        <translation>&amp;Mitad de tamaño</translation>
    </message>
    <message>
        <source>&amp;Two Thirds Size</source>
        <translation>&amp;Dos tercios del tamaño</translation>
    </message>
    <message>
        <source>Three &amp;Quarters Size</source>
        <translation>&amp;Tres cuartos del tamaño</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Tamaño &amp;real</translation>
    </message>
    <message>
        <source>&amp;Add Site…</source>
        <translation>&amp;Añadir lugar…</translation>
    </message>
    <message>
        <source>&amp;Manage My Sites…</source>
        <translation>&amp;Gestionar mis lugares…</translation>
    </message>
    <message>
        <source>&amp;Import Sites…</source>
        <translation>&amp;Importar lugares…</translation>
    </message>
    <message>
        <source>A&amp;ppearance</source>
        <translation>A&amp;pariencia</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Sistema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Claro</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Autostart</name>
    <message>
        <source>The widgets will still start at login: %1 could not be removed.</source>
        <translation>Los widgets seguirán abriéndose al iniciar sesión: no se pudo eliminar %1.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: the folder %1 could not be created.</source>
        <translation>Los widgets no pueden abrirse al iniciar sesión: no se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: %1 could not be written (%2).</source>
        <translation>Los widgets no pueden abrirse al iniciar sesión: no se pudo escribir %1 (%2).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCanvas</name>
    <message>
        <source>Chart unavailable</source>
        <translation>Gráfico no disponible</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Cargando el gráfico</translation>
    </message>
    <message>
        <source>If you want to retry loading it choose View &gt; Reload Chart (%1).</source>
        <translation>Si quieres volver a intentar cargarlo, elige Ver &gt; Recargar gráfico (%1).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCommandTable</name>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>Mostrar la &amp;leyenda</translation>
    </message>
    <message>
        <source>Chart Key</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Show the color key under the chart</source>
        <translation>Mostrar la leyenda de colores bajo el gráfico</translation>
    </message>
    <message>
        <source>Shows or hides the color key under the chart.</source>
        <translation>Muestra u oculta la leyenda de colores bajo el gráfico.</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>Ocultar la &amp;leyenda</translation>
    </message>
    <message>
        <source>Hide the color key under the chart</source>
        <translation>Ocultar la leyenda de colores bajo el gráfico</translation>
    </message>
    <message>
        <source>Open &amp;Details Page</source>
        <translation>Abrir la página de &amp;detalles</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Open this site&apos;s page on %1</source>
        <translation>Abrir la página de este lugar en %1</translation>
    </message>
    <message>
        <source>Opens this site&apos;s page on %1 in your browser.</source>
        <translation>Abre la página de este lugar en %1 en tu navegador.</translation>
    </message>
    <message>
        <source>&amp;Reload Chart</source>
        <translation>&amp;Recargar gráfico</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Download the chart again</source>
        <translation>Descargar de nuevo el gráfico</translation>
    </message>
    <message>
        <source>Downloads the chart again. The same as %1.</source>
        <translation>Descarga de nuevo el gráfico. Igual que %1.</translation>
    </message>
    <message>
        <source>&amp;Copy Chart</source>
        <translation>&amp;Copiar gráfico</translation>
    </message>
    <message>
        <source>Copy Chart with &amp;Key</source>
        <translation>Copiar gráfico con &amp;leyenda</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Hacer de este el lugar &amp;predeterminado</translation>
    </message>
    <message>
        <source>&amp;Save Chart As…</source>
        <translation>&amp;Guardar gráfico como…</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartModel</name>
    <message>
        <source>The downloaded file could not be read as an image.</source>
        <translation>El archivo descargado no se pudo leer como imagen.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartPointer</name>
    <message>
        <source>Chart colors</source>
        <translation>Colores del gráfico</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartToolbar</name>
    <message>
        <source>More Toolbar Items</source>
        <translation>Más elementos de la barra de herramientas</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindow</name>
    <message>
        <source>Location unavailable</source>
        <translation>Ubicación no disponible</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The chart is too large to copy with its key.</source>
        <translation>El gráfico es demasiado grande para copiarlo con su leyenda.</translation>
    </message>
    <message>
        <source>There is no chart to save yet.</source>
        <translation>Todavía no hay ningún gráfico que guardar.</translation>
    </message>
    <message>
        <source>The chart is too large to save with its key.</source>
        <translation>El gráfico es demasiado grande para guardarlo con su leyenda.</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Guardar gráfico</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved: %1</source>
        <translation>No se pudo guardar el gráfico: %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindowValues</name>
    <message>
        <source>Updating…</source>
        <translation>Actualizando…</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from today at %1 (%2)</source>
        <translation>Actualizando… Se muestra el gráfico de hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from %1 at %2 (%3)</source>
        <translation>Actualizando… Se muestra el gráfico del %1 a las %2 (%3)</translation>
    </message>
    <message>
        <source>Updating… Last updated today at %1 (%2)</source>
        <translation>Actualizando… Última actualización: hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Last updated %1 at %2 (%3)</source>
        <translation>Actualizando… Última actualización: el %1 a las %2 (%3)</translation>
    </message>
    <message>
        <source>Offline: showing the chart from today at %1 (%2) — %3</source>
        <translation>Sin conexión: se muestra el gráfico de hoy a las %1 (%2) — %3</translation>
    </message>
    <message>
        <source>Offline: showing the chart from %1 at %2 (%3) — %4</source>
        <translation>Sin conexión: se muestra el gráfico del %1 a las %2 (%3) — %4</translation>
    </message>
    <message>
        <source>Update failed: %3 — showing the chart from today at %1 (%2)</source>
        <translation>Falló la actualización: %3 — se muestra el gráfico de hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>Update failed: %4 — showing the chart from %1 at %2 (%3)</source>
        <translation>Falló la actualización: %4 — se muestra el gráfico del %1 a las %2 (%3)</translation>
    </message>
    <message>
        <source>Showing the chart from today at %1 (%2)</source>
        <translation>Se muestra el gráfico de hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>Showing the chart from %1 at %2 (%3)</source>
        <translation>Se muestra el gráfico del %1 a las %2 (%3)</translation>
    </message>
    <message>
        <source>Updated today at %1 (%2)</source>
        <translation>Actualizado hoy a las %1 (%2)</translation>
    </message>
    <message>
        <source>Updated %1 at %2 (%3)</source>
        <translation>Actualizado el %1 a las %2 (%3)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::CommandLine</name>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Options &apos;new-window&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Las opciones «new-window» y «overview» no pueden usarse juntas.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Muestra la versión y termina.</translation>
    </message>
    <message>
        <source>Open a new chart window (the default).</source>
        <translation>Abre una ventana de gráfico nueva (lo predeterminado).</translation>
    </message>
    <message>
        <source>Open an Overview window.</source>
        <translation>Abre una ventana de resumen.</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>El servidor del servicio de gráficos (servidor o servidor:puerto).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Un certificado PEM en el que confiar además de los del sistema.</translation>
    </message>
    <message>
        <source>The product site&apos;s host, for the update check.</source>
        <translation>El servidor del sitio del producto, para buscar actualizaciones.</translation>
    </message>
    <message>
        <source>nmea:FILE to read positions from an NMEA log.</source>
        <translation>nmea:ARCHIVO para leer las posiciones de un registro NMEA.</translation>
    </message>
    <message>
        <source>Where the settings are kept.</source>
        <translation>Dónde se guardan los ajustes.</translation>
    </message>
    <message>
        <source>Where the running application listens for a second launch.</source>
        <translation>Dónde escucha la aplicación en marcha un segundo arranque.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Uso: %1 [opciones]</translation>
    </message>
    <message>
        <source>Shows astronomical observing forecast charts, one site per window.</source>
        <translation>Muestra gráficos de previsión de observación astronómica, un lugar por ventana.</translation>
    </message>
    <message>
        <source>When it is running already, the window opens in the running one instead.</source>
        <translation>Si ya está en marcha, la ventana se abre en la que está en marcha.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Entorno:</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Prueba «%1 --help».</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>no se puede abrir una pantalla</translation>
    </message>
    <message>
        <source>Options &apos;site&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Las opciones «site» y «overview» no pueden usarse juntas.</translation>
    </message>
    <message>
        <source>No site has the key &apos;%1&apos;: it is neither in the catalog nor one of your own sites.</source>
        <translation>Ningún lugar tiene la clave «%1»: no está en el catálogo ni entre tus lugares propios.</translation>
    </message>
    <message>
        <source>Open a chart window on the site with that key.</source>
        <translation>Abre una ventana de gráfico con el lugar de esa clave.</translation>
    </message>
    <message>
        <source>The site key is not valid: a key is 1 to %1 letters A to Z and digits.</source>
        <translation>La clave del lugar no es válida: una clave tiene de 1 a %1 letras de la A a la Z y cifras.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Credits</name>
    <message>
        <source>its founder</source>
        <translation>su fundador</translation>
    </message>
    <message>
        <source>its maker</source>
        <translation>su creador</translation>
    </message>
    <message>
        <source>a research meteorologist</source>
        <translation>un meteorólogo investigador</translation>
    </message>
    <message>
        <source>a national meteorological centre</source>
        <translation>un centro meteorológico nacional</translation>
    </message>
    <message>
        <source>the national weather service</source>
        <translation>el servicio meteorológico nacional</translation>
    </message>
    <message>
        <source>a fellow astronomer</source>
        <translation>un compañero astrónomo</translation>
    </message>
    <message>
        <source>the Founder of Nightcast Chart</source>
        <translation>quien fundó Nightcast Chart</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LegendView</name>
    <message>
        <source>Chart key</source>
        <translation>Leyenda del gráfico</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LocationCommandTable</name>
    <message>
        <source>&amp;Use My Location</source>
        <translation>&amp;Usar mi ubicación</translation>
    </message>
    <message>
        <source>Use My Location</source>
        <translation>Usar mi ubicación</translation>
    </message>
    <message>
        <source>Switch this window to the Nightcast Chart nearest to you</source>
        <translation>Cambiar esta ventana al gráfico de Nightcast Chart más cercano a ti</translation>
    </message>
    <message>
        <source>Switches this window to the Nightcast Chart nearest to you.</source>
        <translation>Cambia esta ventana al gráfico de Nightcast Chart más cercano a ti.</translation>
    </message>
    <message>
        <source>&amp;Choose Site…</source>
        <translation>&amp;Elegir lugar…</translation>
    </message>
    <message>
        <source>Choose Site</source>
        <translation>Elegir lugar</translation>
    </message>
    <message>
        <source>Choose the site for this window</source>
        <translation>Elegir el lugar de esta ventana</translation>
    </message>
    <message>
        <source>Choose the site this window shows, from the list of Nightcast Chart sites.</source>
        <translation>Elige el lugar que muestra esta ventana, de la lista de lugares de Nightcast Chart.</translation>
    </message>
    <message>
        <source>Switch this window to a recent site, or manage your recents</source>
        <translation>Cambiar esta ventana a un lugar reciente, o gestionar tus recientes</translation>
    </message>
    <message>
        <source>The sites you showed lately, newest first, to switch this window back to one quickly. Manage Recents opens the list, where you can open a site in a new window, make it the default or remove it.</source>
        <translation>Los lugares que mostraste hace poco, el más nuevo primero, para volver rápido a uno en esta ventana. Gestionar recientes abre la lista, donde puedes abrir un lugar en una ventana nueva, hacerlo predeterminado o quitarlo.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ManualPositionSettings</name>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>44.98 or 44°58&apos;48&quot; N</source>
        <translation>44.98 o 44°58&apos;48&quot; N</translation>
    </message>
    <message>
        <source>-93.27 or 93°16&apos;12&quot; W</source>
        <translation>-93.27 o 93°16&apos;12&quot; W</translation>
    </message>
    <message>
        <source>L&amp;atitude</source>
        <translation>La&amp;titud</translation>
    </message>
    <message>
        <source>Lo&amp;ngitude</source>
        <translation>Lo&amp;ngitud</translation>
    </message>
    <message>
        <source>Use this &amp;position instead of the location service</source>
        <translation>Usar esta p&amp;osición en lugar del servicio de ubicación</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::MenuTitles</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::NearestSiteFinder</name>
    <message>
        <source>Location access is off for Nightcast Monitor. Turn it on in your desktop&apos;s location privacy settings.</source>
        <translation>El acceso a la ubicación está desactivado para Nightcast Monitor. Actívalo en los ajustes de privacidad de ubicación de tu escritorio.</translation>
    </message>
    <message>
        <source>No chart with a known position was found.</source>
        <translation>No se encontró ningún gráfico con una posición conocida.</translation>
    </message>
    <message>
        <source>Your location could not be determined. </source>
        <translation>No se pudo determinar tu ubicación. </translation>
    </message>
    <message>
        <source>%1, %2 away</source>
        <translation>%1, a %2</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCell</name>
    <message>
        <source>Updating…</source>
        <translation>Actualizando…</translation>
    </message>
    <message>
        <source>Stored chart, %1</source>
        <translation>Gráfico guardado, %1</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Actualizado %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCommandTable</name>
    <message>
        <source>&amp;Add Site…</source>
        <translation>&amp;Añadir lugar…</translation>
    </message>
    <message>
        <source>&amp;Remove from Overview</source>
        <translation>&amp;Quitar del resumen</translation>
    </message>
    <message>
        <source>Move &amp;Earlier</source>
        <translation>Mover &amp;antes</translation>
    </message>
    <message>
        <source>Move &amp;Later</source>
        <translation>Mover &amp;después</translation>
    </message>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>Mostrar la &amp;leyenda</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>Ocultar la &amp;leyenda</translation>
    </message>
    <message>
        <source>Reload &amp;All</source>
        <translation>Recargar &amp;todos</translation>
    </message>
    <message>
        <source>&amp;Copy Overview</source>
        <translation>&amp;Copiar resumen</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Hacer de este el lugar &amp;predeterminado</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewPainter</name>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Chart unavailable</source>
        <translation>Gráfico no disponible</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewValues</name>
    <message>
        <source>Key in metric units, as for %1</source>
        <translation>Leyenda en unidades métricas, como para %1</translation>
    </message>
    <message>
        <source>Key in imperial units, as for %1</source>
        <translation>Leyenda en unidades imperiales, como para %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewWindow</name>
    <message>
        <source>No sites in this overview yet.
Add the sites you want to compare, and their charts show here side by side.</source>
        <translation>Aún no hay lugares en este resumen.
Añade los lugares que quieras comparar y sus gráficos se mostrarán aquí uno al lado de otro.</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Site to add to the overview</source>
        <translation>Lugar para añadir al resumen</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSiteForm</name>
    <message>
        <source>Dark Sky Meadow</source>
        <translation>Prado del cielo oscuro</translation>
    </message>
    <message>
        <source>Optional, e.g. Northern Minnesota</source>
        <translation>Opcional, p. ej. Norte de Minnesota</translation>
    </message>
    <message>
        <source>46.79 or 46°47&apos;24&quot; N</source>
        <translation>46.79 o 46°47&apos;24&quot; N</translation>
    </message>
    <message>
        <source>-92.10 or 92°6&apos;0&quot; W</source>
        <translation>-92.10 o 92°6&apos;0&quot; W</translation>
    </message>
    <message>
        <source>The chart service&apos;s key, e.g. DarkSkyMdw</source>
        <translation>La clave del servicio de gráficos, p. ej. DarkSkyMdw</translation>
    </message>
    <message>
        <source>Edit Site</source>
        <translation>Editar lugar</translation>
    </message>
    <message>
        <source>Add Site</source>
        <translation>Añadir lugar</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Métricas (C, km/h)</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Imperiales (F, mph)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Site key</source>
        <translation>Clave del lugar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSitesWindow</name>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>My Sites</source>
        <translation>Mis lugares</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Añadir…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importar…</translation>
    </message>
    <message>
        <source>Remove Site</source>
        <translation>Quitar lugar</translation>
    </message>
    <message>
        <source>Remove %1 from your sites?</source>
        <translation>¿Quitar %1 de tus lugares?</translation>
    </message>
    <message>
        <source>Import Sites</source>
        <translation>Importar lugares</translation>
    </message>
    <message>
        <source>Site catalogs (*.json)</source>
        <translation>Catálogos de lugares (*.json)</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s) imported.</source>
        <translation>
            <numerusform>Se importó %n lugar.</numerusform>
            <numerusform>Se importaron %n lugares.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sites stored before could not be read; they were kept in %1.</source>
        <translation>No se pudieron leer los lugares guardados antes; se conservaron en %1.</translation>
    </message>
    <message>
        <source>It is left as it is until you save a change.</source>
        <translation>Se deja como está hasta que guardes un cambio.</translation>
    </message>
    <message>
        <source>Importing sites from %1…</source>
        <translation>Importando lugares de %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::QtLocationManager</name>
    <message>
        <source>Access to the location service was denied.</source>
        <translation>Se denegó el acceso al servicio de ubicación.</translation>
    </message>
    <message>
        <source>The location service did not report a position in time.</source>
        <translation>El servicio de ubicación no informó de una posición a tiempo.</translation>
    </message>
    <message>
        <source>The location service closed the connection.</source>
        <translation>El servicio de ubicación cerró la conexión.</translation>
    </message>
    <message>
        <source>The location service reported an unknown error.</source>
        <translation>El servicio de ubicación informó de un error desconocido.</translation>
    </message>
    <message>
        <source>The position source &quot;%1&quot; is not supported.</source>
        <translation>La fuente de posición «%1» no es compatible.</translation>
    </message>
    <message>
        <source>The position file %1 could not be opened.</source>
        <translation>No se pudo abrir el archivo de posición %1.</translation>
    </message>
    <message>
        <source>The location service reported an invalid position.</source>
        <translation>El servicio de ubicación informó de una posición no válida.</translation>
    </message>
    <message>
        <source>No location service is available on this computer. Install GeoClue (the package geoclue-2.0), or set your position in Settings.</source>
        <translation>No hay ningún servicio de ubicación disponible en este ordenador. Instala GeoClue (el paquete geoclue-2.0) o indica tu posición en Ajustes.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::RecentsView</name>
    <message>
        <source>This empties the Recents list. The sites shown in open windows are not changed.</source>
        <translation>Esto vacía la lista de recientes. Los lugares que muestran las ventanas abiertas no cambian.</translation>
    </message>
    <message>
        <source>Edit My Site…</source>
        <translation>Editar mi lugar…</translation>
    </message>
    <message>
        <source>Remove from My Sites…</source>
        <translation>Quitar de mis lugares…</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ServiceSettingsSection</name>
    <message>
        <source>NIGHTCAST_CHART_HOST or NIGHTCAST_EXTRA_CA is set for this session and is used instead of what is chosen here.</source>
        <translation>NIGHTCAST_CHART_HOST o NIGHTCAST_EXTRA_CA está definida en esta sesión y se usa en lugar de lo que se elija aquí.</translation>
    </message>
    <message>
        <source>A host name, optionally with a port. Leave it empty for the service this build was made for.</source>
        <translation>Un nombre de host, con un puerto si hace falta. Déjalo vacío para usar el servicio para el que se hizo esta compilación.</translation>
    </message>
    <message>
        <source>Chart service</source>
        <translation>Servicio de gráficos</translation>
    </message>
    <message>
        <source>Desktop widgets</source>
        <translation>Widgets del escritorio</translation>
    </message>
    <message>
        <source> The setting was not changed.</source>
        <translation> El ajuste no se cambió.</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>el archivo no existe.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>el archivo no se puede leer.</translation>
    </message>
    <message>
        <source>the file does not hold exactly one PEM certificate.</source>
        <translation>el archivo no contiene exactamente un certificado PEM.</translation>
    </message>
    <message>
        <source>%1 cannot be trusted: %2 The setting was not changed.</source>
        <translation>No se puede confiar en %1: %2 El ajuste no se cambió.</translation>
    </message>
    <message>
        <source>The setting could not be saved: %1 cannot be written. Nothing was changed.</source>
        <translation>No se pudo guardar el ajuste: no se puede escribir %1. No se cambió nada.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Extra Trusted Certificate</source>
        <translation>Certificado de confianza adicional</translation>
    </message>
    <message>
        <source>PEM certificates (*.pem *.crt)</source>
        <translation>Certificados PEM (*.pem *.crt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>E&amp;xtra trusted certificate…</source>
        <translation>Certificado de con&amp;fianza adicional…</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Show desktop &amp;widgets at login</source>
        <translation>&amp;Mostrar los widgets del escritorio al iniciar sesión</translation>
    </message>
    <message>
        <source>C&amp;hart service</source>
        <translation>&amp;Servicio de gráficos</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Lugar predeterminado</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Presentación</translation>
    </message>
    <message>
        <source>New windows start on this site, and so do widgets with no site chosen. Each window can switch to a different one.</source>
        <translation>Las ventanas nuevas empiezan en este lugar, y también los widgets sin lugar elegido. Cada ventana puede cambiar a otro.</translation>
    </message>
    <message>
        <source>%1 hours (recommended)</source>
        <translation>%1 horas (recomendado)</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>The charts themselves are only updated twice a day. For most purposes, refreshing every 24 hours is perfectly adequate for planning, and it is kinder to Nightcast Chart&apos;s bandwidth. To get the latest chart right now, choose %1.</source>
        <translation>Los propios gráficos solo se actualizan dos veces al día. Para casi todo, actualizar cada 24 horas basta de sobra para planificar, y es más amable con el ancho de banda de Nightcast Chart. Para obtener ahora mismo el gráfico más reciente, elige %1.</translation>
    </message>
    <message>
        <source>Every %1 hours (set elsewhere)</source>
        <translation>Cada %1 horas (ajustado en otro sitio)</translation>
    </message>
    <message>
        <source>Manage &amp;Recents…</source>
        <translation>&amp;Gestionar recientes…</translation>
    </message>
    <message>
        <source>&amp;Keep the last chart for offline use</source>
        <translation>Guardar el último gráfico para usarlo sin &amp;conexión</translation>
    </message>
    <message>
        <source>&amp;Units in chart key</source>
        <translation>Unida&amp;des de la leyenda</translation>
    </message>
    <message>
        <source>Refresh &amp;every</source>
        <translation>&amp;Actualizar cada</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>Apa&amp;riencia</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SingleInstance</name>
    <message>
        <source>Nightcast Monitor cannot start</source>
        <translation>Nightcast Monitor no puede iniciarse</translation>
    </message>
    <message>
        <source>Later launches cannot reach this one and will not start: %1</source>
        <translation>Los inicios posteriores no pueden llegar a este y no se iniciarán: %1</translation>
    </message>
    <message>
        <source>Nightcast Monitor cannot tell whether it is running already, so it does not start again: %1: %2</source>
        <translation>Nightcast Monitor no puede saber si ya está en marcha, así que no se inicia de nuevo: %1: %2</translation>
    </message>
    <message>
        <source>Nightcast Monitor is running already, but it did not take this launch&apos;s request. Use its windows, or end it and start it again.</source>
        <translation>Nightcast Monitor ya está en marcha, pero no aceptó la petición de este inicio. Usa sus ventanas, o ciérralo e inícialo de nuevo.</translation>
    </message>
    <message>
        <source>another instance is listening on %1</source>
        <translation>otra instancia está escuchando en %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerSheet</name>
    <message>
        <source>Choose Site</source>
        <translation>Elegir lugar</translation>
    </message>
    <message>
        <source>Site for this window</source>
        <translation>Lugar de esta ventana</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerView</name>
    <message>
        <source>Use &amp;My Location</source>
        <translation>Usar mi &amp;ubicación</translation>
    </message>
    <message>
        <source>Finding your location</source>
        <translation>Buscando tu ubicación</translation>
    </message>
    <message>
        <source>&amp;Country</source>
        <translation>&amp;País</translation>
    </message>
    <message>
        <source>&amp;State/Province</source>
        <translation>&amp;Estado/provincia</translation>
    </message>
    <message>
        <source>L&amp;ocation</source>
        <translation>&amp;Lugar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::StatusLine</name>
    <message>
        <source>Loading chart</source>
        <translation>Cargando el gráfico</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::ChartConfigurationIntent</name>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Show chart key</source>
        <translation>Mostrar la leyenda</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::ChartProvider</name>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
    </message>
    <message>
        <source>The chart could not be read.</source>
        <translation>No se pudo leer el gráfico.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::ChartWidget</name>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
    </message>
    <message>
        <source>Shows the Nightcast Chart for a site, with an optional color key.</source>
        <translation>Muestra el gráfico de Nightcast Chart de un lugar, con leyenda de colores opcional.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Muestra la versión y termina.</translation>
    </message>
    <message>
        <source>Render the widget&apos;s entry into FILE (PNG) and exit.</source>
        <translation>Dibuja la entrada del widget en ARCHIVO (PNG) y termina.</translation>
    </message>
    <message>
        <source>Site key to show (default: the default site).</source>
        <translation>Clave del lugar que se muestra (por omisión, el lugar predeterminado).</translation>
    </message>
    <message>
        <source>Widget size in points (default: %1).</source>
        <translation>Tamaño del widget en puntos (por omisión, %1).</translation>
    </message>
    <message>
        <source>Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot.</source>
        <translation>Muestra gráficos de Nightcast en el escritorio, o dibuja uno en un PNG con --snapshot.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Uso: %1 [opciones]</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>El servidor del servicio de gráficos (servidor o servidor:puerto).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Un certificado PEM en el que confiar además de los del sistema.</translation>
    </message>
    <message>
        <source>Where the settings shared with the application are kept.</source>
        <translation>Dónde se guardan los ajustes compartidos con la aplicación.</translation>
    </message>
    <message>
        <source>Where the running widgets keep their lock.</source>
        <translation>Dónde guardan su bloqueo los widgets en marcha.</translation>
    </message>
    <message>
        <source>The display to use; a snapshot uses none unless it is set.</source>
        <translation>La pantalla que se usa; una instantánea no usa ninguna salvo que se indique.</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Entorno:</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Prueba «%1 --help».</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>no se puede abrir una pantalla</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is given more than once.</source>
        <translation>La opción «%1» se indica más de una vez.</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is only used with --snapshot.</source>
        <translation>La opción «%1» solo se usa con --snapshot.</translation>
    </message>
    <message>
        <source>Option &apos;snapshot&apos; needs a file name.</source>
        <translation>La opción «snapshot» necesita un nombre de archivo.</translation>
    </message>
    <message>
        <source>Option &apos;site&apos; needs a site key.</source>
        <translation>La opción «site» necesita una clave de lugar.</translation>
    </message>
    <message>
        <source>Bad size &apos;%1&apos;: expected WxH, each from 1 to %2.</source>
        <translation>Tamaño incorrecto «%1»: se esperaba WxH (ancho x alto), cada uno de 1 a %2.</translation>
    </message>
    <message>
        <source>Leave out the color key.</source>
        <translation>Omite la leyenda de colores.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::EditWidgetDialog</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Lugar predeterminado</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::RetryChartIntent</name>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::SiteEntity</name>
    <message>
        <source>Site</source>
        <translation>Lugar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::Snapshot</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>The chart could not be drawn.</source>
        <translation>No se pudo dibujar el gráfico.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::WidgetApplication</name>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
    </message>
    <message>
        <source>The widgets are already on the desktop: another nightcast-widget is running.</source>
        <translation>Los widgets ya están en el escritorio: hay otro nightcast-widget en marcha.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::WidgetWindow</name>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
    </message>
    <message>
        <source>Edit Widget…</source>
        <translation>Editar widget…</translation>
    </message>
    <message>
        <source>Add Widget</source>
        <translation>Añadir widget</translation>
    </message>
    <message>
        <source>Remove Widget</source>
        <translation>Quitar widget</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
</TS>
