<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>NightcastKit::Accessibility</name>
    <message>
        <source>Forecast chart</source>
        <translation>Vorhersagediagramm</translation>
    </message>
    <message>
        <source>Forecast chart for %1</source>
        <translation>Vorhersagediagramm für %1</translation>
    </message>
    <message>
        <source>%1, updated today at %2</source>
        <translation>%1, heute um %2 aktualisiert</translation>
    </message>
    <message>
        <source>%1, updated %2 at %3</source>
        <translation>%1, aktualisiert am %2 um %3</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Diagramm wird geladen</translation>
    </message>
    <message>
        <source>Chart unavailable: %1</source>
        <translation>Diagramm nicht verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartAge</name>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>vor %n Minute</numerusform>
            <numerusform>vor %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>today at %1 (%2)</source>
        <translation>heute um %1 (%2)</translation>
    </message>
    <message>
        <source>%1 at %2 (%3)</source>
        <translation>am %1 um %2 (%3)</translation>
    </message>
    <message>
        <source>d MMM</source>
        <extracomment>A date of this year as a QLocale pattern: d day, MMM month (&quot;19 Dec&quot;).</extracomment>
        <translation>d. MMM</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d. MMM yyyy</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartError</name>
    <message>
        <source>The Nightcast Chart server answered with status %1.</source>
        <translation>Der Server von Nightcast Chart antwortete mit dem Status %1.</translation>
    </message>
    <message>
        <source>The server did not return an image (%1).</source>
        <translation>Der Server lieferte kein Bild (%1).</translation>
    </message>
    <message>
        <source>no content type</source>
        <translation>kein Inhaltstyp</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>The chart is too large (more than %1).</source>
        <translation>Das Diagramm ist zu groß (mehr als %1).</translation>
    </message>
    <message>
        <source>No chart service is set. Choose one in Settings (%1).</source>
        <translation>Kein Diagrammdienst eingestellt. Wählen Sie einen in den Einstellungen (%1).</translation>
    </message>
    <message>
        <source>the body expands to far more than its compressed size.</source>
        <translation>der Inhalt entpackt sich zu weit mehr als seiner komprimierten Größe.</translation>
    </message>
    <message>
        <source>The transfer was closed.</source>
        <translation>Die Übertragung wurde geschlossen.</translation>
    </message>
    <message>
        <source>the body is not the compressed data it says.</source>
        <translation>der Inhalt ist nicht die komprimierten Daten, die er angibt.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartService</name>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
    <message>
        <source>The chart service did not answer over HTTPS (%1).</source>
        <translation>Der Diagrammdienst hat nicht über HTTPS geantwortet (%1).</translation>
    </message>
    <message>
        <source>The downloaded image is %1 x %2 pixels, which is not a chart: a chart is at most %3 times as wide as it is high, or as high as it is wide.</source>
        <translation>Das heruntergeladene Bild ist %1 × %2 Pixel groß und damit kein Diagramm: Ein Diagramm ist höchstens %3-mal so breit wie hoch oder so hoch wie breit.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has headers of more than %1 KB.</source>
        <translation>Die Antwort des Diagrammdienstes hat Kopfzeilen von mehr als %1 KB.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has more than %1 headers.</source>
        <translation>Die Antwort des Diagrammdienstes hat mehr als %1 Kopfzeilen.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer does not say its length readably.</source>
        <translation>Die Antwort des Diagrammdienstes gibt ihre Länge nicht lesbar an.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::DesktopEntry</name>
    <message>
        <source>Nightcast Chart Widget</source>
        <extracomment>The widget&apos;s name in the desktop&apos;s menus and start-up settings.</extracomment>
        <translation>Nightcast-Chart-Widget</translation>
    </message>
    <message>
        <source>Show a site&apos;s observing forecast chart on the desktop</source>
        <translation>Das Beobachtungsvorhersage-Diagramm eines Ortes auf dem Desktop anzeigen</translation>
    </message>
    <message>
        <source>Nightcast Monitor</source>
        <extracomment>The product&apos;s name, in menus and software centres; keep it unless your language writes it differently.</extracomment>
        <translation>Nightcast Monitor</translation>
    </message>
    <message>
        <source>Observing Forecast</source>
        <extracomment>What kind of program this is, beside its name in some menus.</extracomment>
        <translation>Beobachtungsvorhersage</translation>
    </message>
    <message>
        <source>Watch the astronomical observing forecast chart of your sites</source>
        <translation>Die astronomische Beobachtungsvorhersage Ihrer Orte verfolgen</translation>
    </message>
    <message>
        <source>astronomy;forecast;seeing;transparency;clouds;telescope;</source>
        <extracomment>Search words for the application&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>Astronomie;Vorhersage;Seeing;Transparenz;Wolken;Teleskop;</translation>
    </message>
    <message>
        <source>astronomy;forecast;widget;desktop;</source>
        <extracomment>Search words for the widget&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>Astronomie;Vorhersage;Widget;Desktop;</translation>
    </message>
    <message>
        <source>New Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Neues Fenster</translation>
    </message>
    <message>
        <source>New Overview Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Neues Übersichtsfenster</translation>
    </message>
    <message>
        <source>Watch the observing forecast for your astronomy sites</source>
        <translation>Die Beobachtungsvorhersage für Ihre astronomischen Beobachtungsorte verfolgen</translation>
    </message>
    <message>
        <source>Nightcast Monitor downloads each observing site&apos;s forecast chart, whose colors stand for cloud cover, sky transparency, seeing, wind, humidity and temperature, and shows it in its own window with a color key in imperial or metric units.</source>
        <translation>Nightcast Monitor lädt das Vorhersagediagramm jedes Beobachtungsortes herunter, dessen Farben für Bewölkung, Transparenz des Himmels, Seeing, Wind, Luftfeuchtigkeit und Temperatur stehen, und zeigt es in einem eigenen Fenster mit einer Farblegende in angloamerikanischen oder metrischen Einheiten.</translation>
    </message>
    <message>
        <source>Refreshes every 12 or 24 hours, and on demand</source>
        <translation>Aktualisiert alle 12 oder 24 Stunden und auf Wunsch</translation>
    </message>
    <message>
        <source>Pick a site by country and region, use your location, or reopen a recent site</source>
        <translation>Wählen Sie einen Ort nach Land und Region, verwenden Sie Ihren Standort oder öffnen Sie einen zuletzt verwendeten Ort erneut</translation>
    </message>
    <message>
        <source>Copy the chart with or without its key, or open the site&apos;s details page</source>
        <translation>Kopieren Sie das Diagramm mit oder ohne Legende, oder öffnen Sie die Detailseite des Ortes</translation>
    </message>
    <message>
        <source>A desktop widget shows a chosen site&apos;s chart</source>
        <translation>Ein Desktop-Widget zeigt das Diagramm eines gewählten Ortes</translation>
    </message>
    <message>
        <source>A site&apos;s forecast chart with its color key</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>Das Vorhersagediagramm eines Ortes mit seiner Farblegende</translation>
    </message>
    <message>
        <source>The About window</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>Das Fenster „Über“</translation>
    </message>
    <message>
        <source>astronomy</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Astronomie</translation>
    </message>
    <message>
        <source>forecast</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Vorhersage</translation>
    </message>
    <message>
        <source>seeing</source>
        <extracomment>A search word in software centres: the astronomers&apos; seeing, the steadiness of the air.</extracomment>
        <translation>Seeing</translation>
    </message>
    <message>
        <source>telescope</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Teleskop</translation>
    </message>
    <message>
        <source>The first release for Linux: chart windows, the desktop widget, and the chart service chosen in Settings.</source>
        <extracomment>The release notes of the first version.</extracomment>
        <translation>Die erste Version für Linux: Diagrammfenster, das Desktop-Widget und der in den Einstellungen gewählte Diagrammdienst.</translation>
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
        <translation>%1&#xa0;% bedeckt</translation>
    </message>
    <message>
        <source>Cloud Cover</source>
        <translation>Bewölkung</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Bedeckt</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Mäßig</translation>
    </message>
    <message>
        <source>Below Average</source>
        <translation>Unterdurchschnittlich</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnittlich</translation>
    </message>
    <message>
        <source>Above Average</source>
        <translation>Überdurchschnittlich</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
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
        <translation>Schlecht</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>&lt;%1%</source>
        <translation>&lt;%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1% to %2%</source>
        <translation>%1–%2&#xa0;%</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luftfeuchtigkeit</translation>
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
        <translation>%1 bis %2 km/h</translation>
    </message>
    <message>
        <source>%1 to %2 mph</source>
        <translation>%1 bis %2 mph</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>%1°C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>%1°F</source>
        <translation>%1 °F</translation>
    </message>
    <message>
        <source>&lt; %1</source>
        <translation>&lt; %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>&gt; %1</source>
        <translation>&gt; %1</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSites</name>
    <message>
        <source>My Sites</source>
        <translation>Meine Orte</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>%1 is missing.</source>
        <translation>%1 fehlt.</translation>
    </message>
    <message>
        <source>%1 has both a minus sign and a hemisphere.</source>
        <translation>%1 hat sowohl ein Minuszeichen als auch eine Himmelsrichtung.</translation>
    </message>
    <message>
        <source>%1 is not a number of degrees, or degrees, minutes and seconds: %2</source>
        <translation>%1 ist weder eine Gradzahl noch Grad, Minuten und Sekunden: %2</translation>
    </message>
    <message>
        <source>%1: only the last of degrees, minutes and seconds may have decimals.</source>
        <translation>%1: Nur die letzte Angabe von Grad, Minuten und Sekunden darf Nachkommastellen haben.</translation>
    </message>
    <message>
        <source>%1: minutes and seconds must be below 60.</source>
        <translation>%1: Minuten und Sekunden müssen unter 60 liegen.</translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90 degrees.</source>
        <translation>Der Breitengrad muss zwischen -90 und 90 Grad liegen.</translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180 degrees.</source>
        <translation>Der Längengrad muss zwischen -180 und 180 Grad liegen.</translation>
    </message>
    <message>
        <source>The name may not hold control characters.</source>
        <translation>Der Name darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The site needs a name.</source>
        <translation>Der Ort braucht einen Namen.</translation>
    </message>
    <message>
        <source>The name is longer than %1 characters.</source>
        <translation>Der Name ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The region may not hold control characters.</source>
        <translation>Die Region darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The region is longer than %1 characters.</source>
        <translation>Die Region ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The site key is missing.</source>
        <translation>Der Ortsschlüssel fehlt.</translation>
    </message>
    <message>
        <source>The site key is longer than %1 characters.</source>
        <translation>Der Ortsschlüssel ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The site key may hold only the letters A to Z and digits: %1</source>
        <translation>Der Ortsschlüssel darf nur die Buchstaben A bis Z und Ziffern enthalten: %1</translation>
    </message>
    <message>
        <source>The key %1 is already the catalog&apos;s key of %2.</source>
        <translation>Der Schlüssel %1 ist im Katalog bereits der Schlüssel von %2.</translation>
    </message>
    <message>
        <source>The key %1 is already the key of your site %2.</source>
        <translation>Der Schlüssel %1 ist bereits der Schlüssel Ihres Ortes %2.</translation>
    </message>
    <message>
        <source>not JSON (%1 at offset %2)</source>
        <translation>kein JSON (%1 an Position %2)</translation>
    </message>
    <message>
        <source>expected an array at the top level</source>
        <translation>auf oberster Ebene wurde eine Liste erwartet</translation>
    </message>
    <message>
        <source>expected an object at %1</source>
        <translation>bei %1 wurde ein Objekt erwartet</translation>
    </message>
    <message>
        <source>expected a string at %1.%2</source>
        <translation>bei %1.%2 wurde ein Text erwartet</translation>
    </message>
    <message>
        <source>%1 at %2.key</source>
        <translation>%1 bei %2.key</translation>
    </message>
    <message>
        <source>%1 at %2.name</source>
        <translation>%1 bei %2.name</translation>
    </message>
    <message>
        <source>%1 at %2.region</source>
        <translation>%1 bei %2.region</translation>
    </message>
    <message>
        <source>the key %1 appears twice, at %2.key</source>
        <translation>der Schlüssel %1 kommt doppelt vor, bei %2.key</translation>
    </message>
    <message>
        <source>expected a latitude from -90 to 90 at %1.lat</source>
        <translation>bei %1.lat wurde ein Breitengrad von -90 bis 90 erwartet</translation>
    </message>
    <message>
        <source>expected a longitude from -180 to 180 at %1.lon</source>
        <translation>bei %1.lon wurde ein Längengrad von -180 bis 180 erwartet</translation>
    </message>
    <message>
        <source>expected &quot;imperial&quot; or &quot;metric&quot; at %1.units</source>
        <translation>bei %1.units wurde „imperial“ oder „metric“ erwartet</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already the catalog&apos;s key of %3</source>
        <translation>der Schlüssel %1 bei %2.key ist im Katalog bereits der Schlüssel von %3</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already used at %3.key</source>
        <translation>der Schlüssel %1 bei %2.key wird bereits bei %3.key verwendet</translation>
    </message>
    <message>
        <source>%1 at countries[%2].regions[%3].name</source>
        <translation>%1 bei countries[%2].regions[%3].name</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s), more than the %1 that are kept</source>
        <translation>
            <numerusform>%n Ort, mehr als die %1, die gespeichert werden</numerusform>
            <numerusform>%n Orte, mehr als die %1, die gespeichert werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it holds %n site(s), and at most %1 own sites are kept</source>
        <translation>
            <numerusform>sie enthält %n Ort, und höchstens %1 eigene Orte werden gespeichert</numerusform>
            <numerusform>sie enthält %n Orte, und höchstens %1 eigene Orte werden gespeichert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSitesStore</name>
    <message>
        <source>Your stored sites cannot be read (%1).</source>
        <translation>Ihre gespeicherten Orte können nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>Your unreadable stored sites could not be kept in %1 (%2), so they were not replaced.</source>
        <translation>Ihre unlesbaren gespeicherten Orte konnten nicht in %1 aufbewahrt werden (%2), deshalb wurden sie nicht ersetzt.</translation>
    </message>
    <message>
        <source>Your sites could not be saved: the settings file %1 holds lines that cannot be read.</source>
        <translation>Ihre Orte konnten nicht gespeichert werden: Die Einstellungsdatei %1 enthält Zeilen, die nicht gelesen werden können.</translation>
    </message>
    <message>
        <source>Your sites could not be saved.</source>
        <translation>Ihre Orte konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large to be a site catalog.</source>
        <translation>%1 ist zu groß für einen Ortskatalog.</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 wurde nicht importiert: %2</translation>
    </message>
    <message>
        <source>%1 was not imported: with its sites you would have %2, and at most %3 own sites are kept.</source>
        <translation>%1 wurde nicht importiert: Mit seinen Orten hätten Sie %2, und höchstens %3 eigene Orte werden gespeichert.</translation>
    </message>
    <message numerus="yes">
        <source>You have %n site(s), as many as can be kept. Remove one before adding another.</source>
        <translation>
            <numerusform>Sie haben %n Ort, so viele wie gespeichert werden können. Entfernen Sie einen, bevor Sie einen weiteren hinzufügen.</numerusform>
            <numerusform>Sie haben %n Orte, so viele wie gespeichert werden können. Entfernen Sie einen, bevor Sie einen weiteren hinzufügen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::ServiceHost</name>
    <message>
        <source>“%1” is not a chart service address: %2 Enter a host name, optionally with a port, such as charts.example.org or charts.example.org:8443.</source>
        <translation>„%1“ ist keine Adresse eines Diagrammdienstes: %2 Geben Sie einen Hostnamen ein, wahlweise mit Port, etwa charts.example.org oder charts.example.org:8443.</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>sie ist leer.</translation>
    </message>
    <message>
        <source>leave out the “https://”; only the host goes here.</source>
        <translation>lassen Sie „https://“ weg; hier steht nur der Host.</translation>
    </message>
    <message>
        <source>the “[” of an IPv6 address is never closed.</source>
        <translation>die „[“ einer IPv6-Adresse wird nicht geschlossen.</translation>
    </message>
    <message>
        <source>only a port may follow an IPv6 address.</source>
        <translation>auf eine IPv6-Adresse darf nur ein Port folgen.</translation>
    </message>
    <message>
        <source>“%1” is not an IPv6 address.</source>
        <translation>„%1“ ist keine IPv6-Adresse.</translation>
    </message>
    <message>
        <source>the port after “:” is missing.</source>
        <translation>der Port nach „:“ fehlt.</translation>
    </message>
    <message>
        <source>a host name has only letters, digits, hyphens and dots.</source>
        <translation>ein Hostname besteht nur aus Buchstaben, Ziffern, Bindestrichen und Punkten.</translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535.</source>
        <translation>der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::UnitsPreference</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Angloamerikanisch (F, mph)</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Metrisch (C, km/h)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Acknowledgements</name>
    <message>
        <source>Nightcast Monitor is owned by %1.</source>
        <translation>Nightcast Monitor ist Eigentum von %1.</translation>
    </message>
    <message>
        <source>The charts and their data are not part of the app; they remain with Nightcast Chart and its owner.</source>
        <translation>Die Diagramme und ihre Daten sind nicht Teil der App; sie verbleiben bei Nightcast Chart und seinem Eigentümer.</translation>
    </message>
    <message>
        <source>The app is not an official product of Nightcast Chart.</source>
        <translation>Die App ist kein offizielles Produkt von Nightcast Chart.</translation>
    </message>
    <message>
        <source>It shows the charts with the permission of Nightcast Chart&apos;s owner, which was given to this app and does not pass to anyone else.</source>
        <translation>Sie zeigt die Diagramme mit der Erlaubnis des Eigentümers von Nightcast Chart, die dieser App erteilt wurde und nicht auf andere übergeht.</translation>
    </message>
    <message>
        <source>The list of sites and their coordinates was built from the Nightcast Chart website.</source>
        <translation>Die Liste der Orte und ihrer Koordinaten wurde anhand der Website von Nightcast Chart erstellt.</translation>
    </message>
    <message>
        <source>Sites that the website does not plot on its map are listed but skipped when the app looks for the closest chart.</source>
        <translation>Orte, die die Website nicht auf ihrer Karte einzeichnet, stehen in der Liste, werden aber übergangen, wenn die App das nächstgelegene Diagramm sucht.</translation>
    </message>
    <message>
        <source>The place names and coordinates in this build come from %1, licensed under %2, and were selected, filtered and modified for the list.</source>
        <translation>Die Ortsnamen und Koordinaten dieses Builds stammen von %1, lizenziert unter %2, und wurden für die Liste ausgewählt, gefiltert und verändert.</translation>
    </message>
    <message>
        <source>The charts and the forecast data in them come from %1.</source>
        <translation>Die Diagramme und die darin enthaltenen Vorhersagedaten stammen von %1.</translation>
    </message>
    <message>
        <source>Nightcast Chart was created by %1, who designed its web pages and wrote the software that generates the charts.</source>
        <translation>Nightcast Chart wurde von %1 geschaffen, der die Webseiten gestaltet und die Software geschrieben hat, die die Diagramme erzeugt.</translation>
    </message>
    <message>
        <source>The app downloads each chart from that site when you open it.</source>
        <translation>Die App lädt jedes Diagramm von dieser Website herunter, wenn Sie es öffnen.</translation>
    </message>
    <message>
        <source>Ownership</source>
        <translation>Eigentum</translation>
    </message>
    <message>
        <source>Forecast model</source>
        <translation>Vorhersagemodell</translation>
    </message>
    <message>
        <source>The forecasts come from a numerical weather model designed by %1 and computed at %2.</source>
        <translation>Die Vorhersagen stammen aus einem numerischen Wettermodell, das von %1 entwickelt und bei %2 berechnet wird.</translation>
    </message>
    <message>
        <source>The charts credit the data to %1.</source>
        <translation>Die Diagramme schreiben die Daten %1 zu.</translation>
    </message>
    <message>
        <source>Neither is affiliated with Nightcast Chart, as its %1 notes.</source>
        <translation>Keiner von beiden ist mit Nightcast Chart verbunden, wie dessen %1 vermerkt.</translation>
    </message>
    <message>
        <source>credits page</source>
        <translation>Seite mit den Danksagungen</translation>
    </message>
    <message>
        <source>Darkness line</source>
        <translation>Dunkelheitslinie</translation>
    </message>
    <message>
        <source>The darkness line on each chart uses an algorithm by %1 that extends work first published in a magazine article in 1998.</source>
        <translation>Die Dunkelheitslinie jedes Diagramms beruht auf einem Algorithmus von %1, der eine 1998 erstmals in einem Zeitschriftenartikel veröffentlichte Arbeit erweitert.</translation>
    </message>
    <message>
        <source>Site list</source>
        <translation>Ortsliste</translation>
    </message>
    <message>
        <source>Nearest site</source>
        <translation>Nächstgelegener Ort</translation>
    </message>
    <message>
        <source>The distance from your position to each site uses the haversine formula on a spherical Earth with a mean radius of 6371.0088 km.</source>
        <translation>Die Entfernung von Ihrer Position zu jedem Ort wird mit der Haversine-Formel auf einer kugelförmigen Erde mit einem mittleren Radius von 6371,0088 km berechnet.</translation>
    </message>
    <message>
        <source>In Memory of %1</source>
        <translation>In Erinnerung an %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::AppCommandTable</name>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>New &amp;Overview Window</source>
        <translation>Neues &amp;Übersichtsfenster</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>Fenster &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;Night Vision</source>
        <translation>&amp;Nachtsicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Half Size</source>
        <translation>&amp;Halbe Größe</translation>
    </message>
    <message>
        <source>&amp;Two Thirds Size</source>
        <translation>&amp;Zwei Drittel der Größe</translation>
    </message>
    <message>
        <source>Three &amp;Quarters Size</source>
        <translation>&amp;Drei Viertel der Größe</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Add Site…</source>
        <translation>Ort &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Manage My Sites…</source>
        <translation>Meine Orte &amp;verwalten …</translation>
    </message>
    <message>
        <source>&amp;Import Sites…</source>
        <translation>Orte &amp;importieren …</translation>
    </message>
    <message>
        <source>A&amp;ppearance</source>
        <translation>&amp;Erscheinungsbild</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Autostart</name>
    <message>
        <source>The widgets will still start at login: %1 could not be removed.</source>
        <translation>Die Widgets starten weiterhin bei der Anmeldung: %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: the folder %1 could not be created.</source>
        <translation>Die Widgets können nicht bei der Anmeldung starten: Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: %1 could not be written (%2).</source>
        <translation>Die Widgets können nicht bei der Anmeldung starten: %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCanvas</name>
    <message>
        <source>Chart unavailable</source>
        <translation>Diagramm nicht verfügbar</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Diagramm wird geladen</translation>
    </message>
    <message>
        <source>If you want to retry loading it choose View &gt; Reload Chart (%1).</source>
        <translation>Um es erneut zu laden, wählen Sie Ansicht &gt; Diagramm neu laden (%1).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCommandTable</name>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>&amp;Legende einblenden</translation>
    </message>
    <message>
        <source>Chart Key</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Show the color key under the chart</source>
        <translation>Die Farblegende unter dem Diagramm einblenden</translation>
    </message>
    <message>
        <source>Shows or hides the color key under the chart.</source>
        <translation>Blendet die Farblegende unter dem Diagramm ein oder aus.</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>&amp;Legende ausblenden</translation>
    </message>
    <message>
        <source>Hide the color key under the chart</source>
        <translation>Die Farblegende unter dem Diagramm ausblenden</translation>
    </message>
    <message>
        <source>Open &amp;Details Page</source>
        <translation>&amp;Detailseite öffnen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Open this site&apos;s page on %1</source>
        <translation>Die Seite dieses Ortes auf %1 öffnen</translation>
    </message>
    <message>
        <source>Opens this site&apos;s page on %1 in your browser.</source>
        <translation>Öffnet die Seite dieses Ortes auf %1 in Ihrem Browser.</translation>
    </message>
    <message>
        <source>&amp;Reload Chart</source>
        <translation>Diagramm &amp;neu laden</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Download the chart again</source>
        <translation>Das Diagramm erneut herunterladen</translation>
    </message>
    <message>
        <source>Downloads the chart again. The same as %1.</source>
        <translation>Lädt das Diagramm erneut herunter. Dasselbe wie %1.</translation>
    </message>
    <message>
        <source>&amp;Copy Chart</source>
        <translation>Diagramm &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy Chart with &amp;Key</source>
        <translation>Diagramm mit &amp;Legende kopieren</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Als &amp;Standardort festlegen</translation>
    </message>
    <message>
        <source>&amp;Save Chart As…</source>
        <translation>Diagramm &amp;speichern unter …</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartModel</name>
    <message>
        <source>The downloaded file could not be read as an image.</source>
        <translation>Die heruntergeladene Datei konnte nicht als Bild gelesen werden.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartPointer</name>
    <message>
        <source>Chart colors</source>
        <translation>Diagrammfarben</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartToolbar</name>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>More Toolbar Items</source>
        <translation>Weitere Symbolleistenelemente</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindow</name>
    <message>
        <source>The chart is too large to copy with its key.</source>
        <translation>Das Diagramm ist zu groß, um es mit seiner Legende zu kopieren.</translation>
    </message>
    <message>
        <source>Location unavailable</source>
        <translation>Standort nicht verfügbar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no chart to save yet.</source>
        <translation>Es gibt noch kein Diagramm zum Speichern.</translation>
    </message>
    <message>
        <source>The chart is too large to save with its key.</source>
        <translation>Das Diagramm ist zu groß, um es mit seiner Legende zu speichern.</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved: %1</source>
        <translation>Das Diagramm konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindowValues</name>
    <message>
        <source>Updating…</source>
        <translation>Wird aktualisiert …</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from today at %1 (%2)</source>
        <translation>Wird aktualisiert … Angezeigt wird das Diagramm von heute um %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from %1 at %2 (%3)</source>
        <translation>Wird aktualisiert … Angezeigt wird das Diagramm vom %1 um %2 (%3)</translation>
    </message>
    <message>
        <source>Updating… Last updated today at %1 (%2)</source>
        <translation>Wird aktualisiert … Zuletzt aktualisiert heute um %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Last updated %1 at %2 (%3)</source>
        <translation>Wird aktualisiert … Zuletzt aktualisiert am %1 um %2 (%3)</translation>
    </message>
    <message>
        <source>Offline: showing the chart from today at %1 (%2) — %3</source>
        <translation>Offline: Angezeigt wird das Diagramm von heute um %1 (%2) – %3</translation>
    </message>
    <message>
        <source>Offline: showing the chart from %1 at %2 (%3) — %4</source>
        <translation>Offline: Angezeigt wird das Diagramm vom %1 um %2 (%3) – %4</translation>
    </message>
    <message>
        <source>Update failed: %3 — showing the chart from today at %1 (%2)</source>
        <translation>Aktualisierung fehlgeschlagen: %3 – angezeigt wird das Diagramm von heute um %1 (%2)</translation>
    </message>
    <message>
        <source>Update failed: %4 — showing the chart from %1 at %2 (%3)</source>
        <translation>Aktualisierung fehlgeschlagen: %4 – angezeigt wird das Diagramm vom %1 um %2 (%3)</translation>
    </message>
    <message>
        <source>Showing the chart from today at %1 (%2)</source>
        <translation>Angezeigt wird das Diagramm von heute um %1 (%2)</translation>
    </message>
    <message>
        <source>Showing the chart from %1 at %2 (%3)</source>
        <translation>Angezeigt wird das Diagramm vom %1 um %2 (%3)</translation>
    </message>
    <message>
        <source>Updated today at %1 (%2)</source>
        <translation>Heute um %1 aktualisiert (%2)</translation>
    </message>
    <message>
        <source>Updated %1 at %2 (%3)</source>
        <translation>Am %1 um %2 aktualisiert (%3)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::CommandLine</name>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Options &apos;new-window&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Die Optionen „new-window“ und „overview“ können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Open a new chart window (the default).</source>
        <translation>Ein neues Diagrammfenster öffnen (Standard).</translation>
    </message>
    <message>
        <source>Open an Overview window.</source>
        <translation>Ein Übersichtsfenster öffnen.</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>Der Host des Diagrammdienstes (Host oder Host:Port).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Ein PEM-Zertifikat, dem zusätzlich zu denen des Systems vertraut wird.</translation>
    </message>
    <message>
        <source>The product site&apos;s host, for the update check.</source>
        <translation>Der Host der Produktseite, für die Suche nach Updates.</translation>
    </message>
    <message>
        <source>nmea:FILE to read positions from an NMEA log.</source>
        <translation>nmea:DATEI, um Positionen aus einem NMEA-Protokoll zu lesen.</translation>
    </message>
    <message>
        <source>Where the settings are kept.</source>
        <translation>Wo die Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>Where the running application listens for a second launch.</source>
        <translation>Wo die laufende Anwendung auf einen zweiten Start wartet.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Shows astronomical observing forecast charts, one site per window.</source>
        <translation>Zeigt Diagramme der astronomischen Beobachtungsvorhersage, einen Ort je Fenster.</translation>
    </message>
    <message>
        <source>When it is running already, the window opens in the running one instead.</source>
        <translation>Läuft es bereits, öffnet sich das Fenster stattdessen in der laufenden Instanz.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Umgebung:</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Versuchen Sie „%1 --help“.</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>kann keine Anzeige öffnen</translation>
    </message>
    <message>
        <source>Options &apos;site&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Die Optionen „site“ und „overview“ können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>The site key is not valid: a key is 1 to %1 letters A to Z and digits.</source>
        <translation>Der Ortsschlüssel ist ungültig: Ein Schlüssel besteht aus 1 bis %1 Buchstaben A bis Z und Ziffern.</translation>
    </message>
    <message>
        <source>No site has the key &apos;%1&apos;: it is neither in the catalog nor one of your own sites.</source>
        <translation>Kein Ort hat den Schlüssel „%1“: Er steht weder im Katalog noch unter Ihren eigenen Orten.</translation>
    </message>
    <message>
        <source>Open a chart window on the site with that key.</source>
        <translation>Ein Diagrammfenster für den Ort mit diesem Schlüssel öffnen.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Credits</name>
    <message>
        <source>its founder</source>
        <translation>seinem Gründer</translation>
    </message>
    <message>
        <source>its maker</source>
        <translation>seinem Schöpfer</translation>
    </message>
    <message>
        <source>a research meteorologist</source>
        <translation>einem Forschungsmeteorologen</translation>
    </message>
    <message>
        <source>a national meteorological centre</source>
        <translation>einem nationalen Wetterdienstzentrum</translation>
    </message>
    <message>
        <source>the national weather service</source>
        <translation>dem nationalen Wetterdienst</translation>
    </message>
    <message>
        <source>a fellow astronomer</source>
        <translation>einem Astronomenkollegen</translation>
    </message>
    <message>
        <source>the Founder of Nightcast Chart</source>
        <translation>den Gründer von Nightcast Chart</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LegendView</name>
    <message>
        <source>Chart key</source>
        <translation>Diagrammlegende</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LocationCommandTable</name>
    <message>
        <source>&amp;Use My Location</source>
        <translation>Meinen &amp;Standort verwenden</translation>
    </message>
    <message>
        <source>Use My Location</source>
        <translation>Meinen Standort verwenden</translation>
    </message>
    <message>
        <source>Switch this window to the Nightcast Chart nearest to you</source>
        <translation>Dieses Fenster auf das Nightcast-Chart-Diagramm in Ihrer Nähe umstellen</translation>
    </message>
    <message>
        <source>Switches this window to the Nightcast Chart nearest to you.</source>
        <translation>Stellt dieses Fenster auf das Nightcast-Chart-Diagramm in Ihrer Nähe um.</translation>
    </message>
    <message>
        <source>&amp;Choose Site…</source>
        <translation>Ort &amp;wählen …</translation>
    </message>
    <message>
        <source>Choose Site</source>
        <translation>Ort wählen</translation>
    </message>
    <message>
        <source>Choose the site for this window</source>
        <translation>Den Ort für dieses Fenster wählen</translation>
    </message>
    <message>
        <source>Choose the site this window shows, from the list of Nightcast Chart sites.</source>
        <translation>Wählen Sie aus der Liste der Orte von Nightcast Chart den Ort, den dieses Fenster zeigt.</translation>
    </message>
    <message>
        <source>Switch this window to a recent site, or manage your recents</source>
        <translation>Dieses Fenster auf einen zuletzt verwendeten Ort umstellen oder die Liste verwalten</translation>
    </message>
    <message>
        <source>The sites you showed lately, newest first, to switch this window back to one quickly. Manage Recents opens the list, where you can open a site in a new window, make it the default or remove it.</source>
        <translation>Die zuletzt angezeigten Orte, der neueste zuerst, um dieses Fenster schnell auf einen davon zurückzustellen. „Zuletzt verwendete verwalten“ öffnet die Liste, in der Sie einen Ort in einem neuen Fenster öffnen, als Standard festlegen oder entfernen können.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ManualPositionSettings</name>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>44.98 or 44°58&apos;48&quot; N</source>
        <translation>44.98 oder 44°58&apos;48&quot; N</translation>
    </message>
    <message>
        <source>-93.27 or 93°16&apos;12&quot; W</source>
        <translation>-93.27 oder 93°16&apos;12&quot; W</translation>
    </message>
    <message>
        <source>L&amp;atitude</source>
        <translation>Breitengra&amp;d</translation>
    </message>
    <message>
        <source>Lo&amp;ngitude</source>
        <translation>Lä&amp;ngengrad</translation>
    </message>
    <message>
        <source>Use this &amp;position instead of the location service</source>
        <translation>Diese &amp;Position statt des Ortungsdienstes verwenden</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::MenuTitles</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::NearestSiteFinder</name>
    <message>
        <source>Location access is off for Nightcast Monitor. Turn it on in your desktop&apos;s location privacy settings.</source>
        <translation>Der Standortzugriff ist für Nightcast Monitor ausgeschaltet. Schalten Sie ihn in den Datenschutzeinstellungen Ihres Desktops für den Standort ein.</translation>
    </message>
    <message>
        <source>No chart with a known position was found.</source>
        <translation>Es wurde kein Diagramm mit bekannter Position gefunden.</translation>
    </message>
    <message>
        <source>Your location could not be determined. </source>
        <translation>Ihr Standort konnte nicht ermittelt werden. </translation>
    </message>
    <message>
        <source>%1, %2 away</source>
        <translation>%1, %2 entfernt</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCell</name>
    <message>
        <source>Updating…</source>
        <translation>Wird aktualisiert …</translation>
    </message>
    <message>
        <source>Stored chart, %1</source>
        <translation>Gespeichertes Diagramm, %1</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Aktualisiert %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCommandTable</name>
    <message>
        <source>&amp;Add Site…</source>
        <translation>Ort &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Remove from Overview</source>
        <translation>Aus der Übersicht &amp;entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Earlier</source>
        <translation>Nach &amp;vorne</translation>
    </message>
    <message>
        <source>Move &amp;Later</source>
        <translation>Nach &amp;hinten</translation>
    </message>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>&amp;Legende einblenden</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>&amp;Legende ausblenden</translation>
    </message>
    <message>
        <source>Reload &amp;All</source>
        <translation>&amp;Alle neu laden</translation>
    </message>
    <message>
        <source>&amp;Copy Overview</source>
        <translation>Übersicht &amp;kopieren</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Als &amp;Standardort festlegen</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewPainter</name>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Chart unavailable</source>
        <translation>Diagramm nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewValues</name>
    <message>
        <source>Key in metric units, as for %1</source>
        <translation>Legende in metrischen Einheiten, wie für %1</translation>
    </message>
    <message>
        <source>Key in imperial units, as for %1</source>
        <translation>Legende in angloamerikanischen Einheiten, wie für %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewWindow</name>
    <message>
        <source>No sites in this overview yet.
Add the sites you want to compare, and their charts show here side by side.</source>
        <translation>In dieser Übersicht sind noch keine Orte.
Fügen Sie die Orte hinzu, die Sie vergleichen möchten, dann erscheinen ihre Diagramme hier nebeneinander.</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Site to add to the overview</source>
        <translation>Ort, der zur Übersicht hinzugefügt wird</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSiteForm</name>
    <message>
        <source>Dark Sky Meadow</source>
        <translation>Dunkle Wiese</translation>
    </message>
    <message>
        <source>Optional, e.g. Northern Minnesota</source>
        <translation>Optional, z. B. Nord-Minnesota</translation>
    </message>
    <message>
        <source>46.79 or 46°47&apos;24&quot; N</source>
        <translation>46.79 oder 46°47&apos;24&quot; N</translation>
    </message>
    <message>
        <source>-92.10 or 92°6&apos;0&quot; W</source>
        <translation>-92.10 oder 92°6&apos;0&quot; W</translation>
    </message>
    <message>
        <source>The chart service&apos;s key, e.g. DarkSkyMdw</source>
        <translation>Der Schlüssel des Diagrammdienstes, z. B. DarkSkyMdw</translation>
    </message>
    <message>
        <source>Edit Site</source>
        <translation>Ort bearbeiten</translation>
    </message>
    <message>
        <source>Add Site</source>
        <translation>Ort hinzufügen</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Metrisch (C, km/h)</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Angloamerikanisch (F, mph)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Site key</source>
        <translation>Ortsschlüssel</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSitesWindow</name>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importieren …</translation>
    </message>
    <message>
        <source>My Sites</source>
        <translation>Meine Orte</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Hinzufügen …</translation>
    </message>
    <message>
        <source>Remove Site</source>
        <translation>Ort entfernen</translation>
    </message>
    <message>
        <source>Remove %1 from your sites?</source>
        <translation>%1 aus Ihren Orten entfernen?</translation>
    </message>
    <message>
        <source>Import Sites</source>
        <translation>Orte importieren</translation>
    </message>
    <message>
        <source>Site catalogs (*.json)</source>
        <translation>Ortskataloge (*.json)</translation>
    </message>
    <message>
        <source>Importing sites from %1…</source>
        <translation>Orte werden aus %1 importiert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s) imported.</source>
        <translation>
            <numerusform>%n Ort importiert.</numerusform>
            <numerusform>%n Orte importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sites stored before could not be read; they were kept in %1.</source>
        <translation>Die zuvor gespeicherten Orte konnten nicht gelesen werden; sie wurden in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>It is left as it is until you save a change.</source>
        <translation>Sie bleibt unverändert, bis Sie eine Änderung speichern.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::QtLocationManager</name>
    <message>
        <source>Access to the location service was denied.</source>
        <translation>Der Zugriff auf den Ortungsdienst wurde verweigert.</translation>
    </message>
    <message>
        <source>The location service did not report a position in time.</source>
        <translation>Der Ortungsdienst hat nicht rechtzeitig eine Position gemeldet.</translation>
    </message>
    <message>
        <source>The location service closed the connection.</source>
        <translation>Der Ortungsdienst hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The location service reported an unknown error.</source>
        <translation>Der Ortungsdienst hat einen unbekannten Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The position source &quot;%1&quot; is not supported.</source>
        <translation>Die Positionsquelle „%1“ wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The position file %1 could not be opened.</source>
        <translation>Die Positionsdatei %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The location service reported an invalid position.</source>
        <translation>Der Ortungsdienst hat eine ungültige Position gemeldet.</translation>
    </message>
    <message>
        <source>No location service is available on this computer. Install GeoClue (the package geoclue-2.0), or set your position in Settings.</source>
        <translation>Auf diesem Computer ist kein Ortungsdienst verfügbar. Installieren Sie GeoClue (das Paket geoclue-2.0) oder legen Sie Ihre Position in den Einstellungen fest.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::RecentsView</name>
    <message>
        <source>This empties the Recents list. The sites shown in open windows are not changed.</source>
        <translation>Damit wird die Liste der zuletzt verwendeten Orte geleert. Die in geöffneten Fenstern angezeigten Orte bleiben unverändert.</translation>
    </message>
    <message>
        <source>Edit My Site…</source>
        <translation>Meinen Ort bearbeiten …</translation>
    </message>
    <message>
        <source>Remove from My Sites…</source>
        <translation>Aus meinen Orten entfernen …</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ServiceSettingsSection</name>
    <message>
        <source>Chart service</source>
        <translation>Diagrammdienst</translation>
    </message>
    <message>
        <source>NIGHTCAST_CHART_HOST or NIGHTCAST_EXTRA_CA is set for this session and is used instead of what is chosen here.</source>
        <translation>NIGHTCAST_CHART_HOST oder NIGHTCAST_EXTRA_CA ist für diese Sitzung gesetzt und wird statt der Auswahl hier verwendet.</translation>
    </message>
    <message>
        <source>A host name, optionally with a port. Leave it empty for the service this build was made for.</source>
        <translation>Ein Hostname, wahlweise mit Port. Leer lassen für den Dienst, für den dieser Build erstellt wurde.</translation>
    </message>
    <message>
        <source>Desktop widgets</source>
        <translation>Desktop-Widgets</translation>
    </message>
    <message>
        <source> The setting was not changed.</source>
        <translation> Die Einstellung wurde nicht geändert.</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the file does not hold exactly one PEM certificate.</source>
        <translation>die Datei enthält nicht genau ein PEM-Zertifikat.</translation>
    </message>
    <message>
        <source>%1 cannot be trusted: %2 The setting was not changed.</source>
        <translation>%1 kann nicht vertraut werden: %2 Die Einstellung wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The setting could not be saved: %1 cannot be written. Nothing was changed.</source>
        <translation>Die Einstellung konnte nicht gespeichert werden: %1 kann nicht geschrieben werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Extra Trusted Certificate</source>
        <translation>Zusätzliches vertrauenswürdiges Zertifikat</translation>
    </message>
    <message>
        <source>PEM certificates (*.pem *.crt)</source>
        <translation>PEM-Zertifikate (*.pem *.crt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>E&amp;xtra trusted certificate…</source>
        <translation>Zusätzliches &amp;Zertifikat …</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>En&amp;tfernen</translation>
    </message>
    <message>
        <source>Show desktop &amp;widgets at login</source>
        <translation>Desktop-&amp;Widgets bei der Anmeldung anzeigen</translation>
    </message>
    <message>
        <source>C&amp;hart service</source>
        <translation>Dia&amp;grammdienst</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Standardort</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>New windows start on this site, and so do widgets with no site chosen. Each window can switch to a different one.</source>
        <translation>Neue Fenster beginnen mit diesem Ort, ebenso Widgets ohne gewählten Ort. Jedes Fenster kann zu einem anderen wechseln.</translation>
    </message>
    <message>
        <source>The charts themselves are only updated twice a day. For most purposes, refreshing every 24 hours is perfectly adequate for planning, and it is kinder to Nightcast Chart&apos;s bandwidth. To get the latest chart right now, choose %1.</source>
        <translation>Die Diagramme selbst werden nur zweimal am Tag aktualisiert. Für die Planung genügt meist eine Aktualisierung alle 24 Stunden vollkommen, und sie schont die Bandbreite von Nightcast Chart. Für das neueste Diagramm sofort wählen Sie %1.</translation>
    </message>
    <message>
        <source>%1 hours (recommended)</source>
        <translation>%1 Stunden (empfohlen)</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>Every %1 hours (set elsewhere)</source>
        <translation>Alle %1 Stunden (anderswo eingestellt)</translation>
    </message>
    <message>
        <source>Manage &amp;Recents…</source>
        <translation>Zuletzt verwendete &amp;verwalten …</translation>
    </message>
    <message>
        <source>&amp;Keep the last chart for offline use</source>
        <translation>Das letzte Diagramm für die Offline-Nutzung be&amp;halten</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>E&amp;rscheinungsbild</translation>
    </message>
    <message>
        <source>&amp;Units in chart key</source>
        <translation>&amp;Einheiten der Legende</translation>
    </message>
    <message>
        <source>Refresh &amp;every</source>
        <translation>Aktualisieren &amp;alle</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SingleInstance</name>
    <message>
        <source>Nightcast Monitor cannot start</source>
        <translation>Nightcast Monitor kann nicht starten</translation>
    </message>
    <message>
        <source>Later launches cannot reach this one and will not start: %1</source>
        <translation>Spätere Starts können diese Instanz nicht erreichen und werden nicht starten: %1</translation>
    </message>
    <message>
        <source>Nightcast Monitor cannot tell whether it is running already, so it does not start again: %1: %2</source>
        <translation>Nightcast Monitor kann nicht feststellen, ob es bereits läuft, und startet deshalb nicht erneut: %1: %2</translation>
    </message>
    <message>
        <source>Nightcast Monitor is running already, but it did not take this launch&apos;s request. Use its windows, or end it and start it again.</source>
        <translation>Nightcast Monitor läuft bereits, hat die Anfrage dieses Starts aber nicht angenommen. Verwenden Sie seine Fenster, oder beenden Sie es und starten Sie es neu.</translation>
    </message>
    <message>
        <source>another instance is listening on %1</source>
        <translation>eine andere Instanz wartet bereits auf %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerSheet</name>
    <message>
        <source>Choose Site</source>
        <translation>Ort wählen</translation>
    </message>
    <message>
        <source>Site for this window</source>
        <translation>Ort für dieses Fenster</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerView</name>
    <message>
        <source>Use &amp;My Location</source>
        <translation>&amp;Meinen Standort verwenden</translation>
    </message>
    <message>
        <source>Finding your location</source>
        <translation>Ihr Standort wird ermittelt</translation>
    </message>
    <message>
        <source>&amp;Country</source>
        <translation>&amp;Land</translation>
    </message>
    <message>
        <source>&amp;State/Province</source>
        <translation>&amp;Bundesland/Provinz</translation>
    </message>
    <message>
        <source>L&amp;ocation</source>
        <translation>&amp;Ort</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::StatusLine</name>
    <message>
        <source>Loading chart</source>
        <translation>Diagramm wird geladen</translation>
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
        <translation>Ort</translation>
    </message>
    <message>
        <source>Show chart key</source>
        <translation>Legende einblenden</translation>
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
        <translation>Das Diagramm konnte nicht gelesen werden.</translation>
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
        <translation>Zeigt das Nightcast-Chart-Diagramm eines Ortes, wahlweise mit Farblegende.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Render the widget&apos;s entry into FILE (PNG) and exit.</source>
        <translation>Den Eintrag des Widgets in DATEI (PNG) zeichnen und beenden.</translation>
    </message>
    <message>
        <source>Site key to show (default: the default site).</source>
        <translation>Schlüssel des anzuzeigenden Ortes (Vorgabe: der Standardort).</translation>
    </message>
    <message>
        <source>Leave out the color key.</source>
        <translation>Die Farblegende weglassen.</translation>
    </message>
    <message>
        <source>Widget size in points (default: %1).</source>
        <translation>Größe des Widgets in Punkt (Vorgabe: %1).</translation>
    </message>
    <message>
        <source>Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot.</source>
        <translation>Zeigt Nightcast-Chart-Diagramme auf dem Desktop oder zeichnet mit --snapshot eines in eine PNG-Datei.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>Der Host des Diagrammdienstes (Host oder Host:Port).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Ein PEM-Zertifikat, dem zusätzlich zu denen des Systems vertraut wird.</translation>
    </message>
    <message>
        <source>Where the settings shared with the application are kept.</source>
        <translation>Wo die mit der Anwendung geteilten Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>Where the running widgets keep their lock.</source>
        <translation>Wo die laufenden Widgets ihre Sperre halten.</translation>
    </message>
    <message>
        <source>The display to use; a snapshot uses none unless it is set.</source>
        <translation>Die zu verwendende Anzeige; ein Schnappschuss verwendet keine, sofern sie nicht gesetzt ist.</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Umgebung:</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Versuchen Sie „%1 --help“.</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>kann keine Anzeige öffnen</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is given more than once.</source>
        <translation>Die Option „%1“ ist mehrfach angegeben.</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is only used with --snapshot.</source>
        <translation>Die Option „%1“ wird nur mit --snapshot verwendet.</translation>
    </message>
    <message>
        <source>Option &apos;snapshot&apos; needs a file name.</source>
        <translation>Die Option „snapshot“ braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>Option &apos;site&apos; needs a site key.</source>
        <translation>Die Option „site“ braucht einen Ortsschlüssel.</translation>
    </message>
    <message>
        <source>Bad size &apos;%1&apos;: expected WxH, each from 1 to %2.</source>
        <translation>Ungültige Größe „%1“: erwartet wird BxH, jeweils von 1 bis %2.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::EditWidgetDialog</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Standardort</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::RetryChartIntent</name>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::SiteEntity</name>
    <message>
        <source>Site</source>
        <translation>Ort</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::Snapshot</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The chart could not be drawn.</source>
        <translation>Das Diagramm konnte nicht gezeichnet werden.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::WidgetApplication</name>
    <message>
        <source>The widgets are already on the desktop: another nightcast-widget is running.</source>
        <translation>Die Widgets sind bereits auf dem Desktop: Ein anderes nightcast-widget läuft.</translation>
    </message>
    <message>
        <source>Nightcast Chart</source>
        <translation>Nightcast Chart</translation>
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
        <translation>Widget bearbeiten …</translation>
    </message>
    <message>
        <source>Add Widget</source>
        <translation>Widget hinzufügen</translation>
    </message>
    <message>
        <source>Remove Widget</source>
        <translation>Widget entfernen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
