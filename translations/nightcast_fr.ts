<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>NightcastKit::Accessibility</name>
    <message>
        <source>Forecast chart</source>
        <translation>Graphique de prévision</translation>
    </message>
    <message>
        <source>Forecast chart for %1</source>
        <translation>Graphique de prévision pour %1</translation>
    </message>
    <message>
        <source>%1, updated today at %2</source>
        <translation>%1, mis à jour aujourd’hui à %2</translation>
    </message>
    <message>
        <source>%1, updated %2 at %3</source>
        <translation>%1, mis à jour le %2 à %3</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Chargement du graphique</translation>
    </message>
    <message>
        <source>Chart unavailable: %1</source>
        <translation>Graphique indisponible : %1</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartAge</name>
    <message>
        <source>just now</source>
        <translation>à l’instant</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>il y a %n minute</numerusform>
            <numerusform>il y a %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>today at %1 (%2)</source>
        <translation>aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>%1 at %2 (%3)</source>
        <translation>le %1 à %2 (%3)</translation>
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
        <translation>Le serveur de Nightcast Chart a répondu avec le statut %1.</translation>
    </message>
    <message>
        <source>The server did not return an image (%1).</source>
        <translation>Le serveur n’a pas renvoyé d’image (%1).</translation>
    </message>
    <message>
        <source>no content type</source>
        <translation>aucun type de contenu</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>The chart is too large (more than %1).</source>
        <translation>Le graphique est trop volumineux (plus de %1).</translation>
    </message>
    <message>
        <source>No chart service is set. Choose one in Settings (%1).</source>
        <translation>Aucun service de graphiques n’est défini. Choisissez-en un dans les Paramètres (%1).</translation>
    </message>
    <message>
        <source>the body expands to far more than its compressed size.</source>
        <translation>le contenu se décompresse bien au-delà de sa taille compressée.</translation>
    </message>
    <message>
        <source>The transfer was closed.</source>
        <translation>Le transfert a été fermé.</translation>
    </message>
    <message>
        <source>the body is not the compressed data it says.</source>
        <translation>le contenu n’est pas les données compressées qu’il annonce.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::ChartService</name>
    <message>
        <source>The request timed out.</source>
        <translation>Le délai de la requête a expiré.</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Connexion fermée</translation>
    </message>
    <message>
        <source>The chart service did not answer over HTTPS (%1).</source>
        <translation>Le service de graphiques n’a pas répondu en HTTPS (%1).</translation>
    </message>
    <message>
        <source>The downloaded image is %1 x %2 pixels, which is not a chart: a chart is at most %3 times as wide as it is high, or as high as it is wide.</source>
        <translation>L’image téléchargée mesure %1 x %2 pixels, ce qui n’est pas un graphique : un graphique est au plus %3 fois plus large que haut, ou plus haut que large.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has headers of more than %1 KB.</source>
        <translation>La réponse du service de graphiques a des en-têtes de plus de %1 Ko.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer has more than %1 headers.</source>
        <translation>La réponse du service de graphiques a plus de %1 en-têtes.</translation>
    </message>
    <message>
        <source>The chart service&apos;s answer does not say its length readably.</source>
        <translation>La réponse du service de graphiques n’indique pas sa longueur de façon lisible.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::DesktopEntry</name>
    <message>
        <source>Nightcast Chart Widget</source>
        <extracomment>The widget&apos;s name in the desktop&apos;s menus and start-up settings.</extracomment>
        <translation>Widget Nightcast Chart</translation>
    </message>
    <message>
        <source>Show a site&apos;s observing forecast chart on the desktop</source>
        <translation>Afficher sur le bureau le graphique de prévision d’observation d’un site</translation>
    </message>
    <message>
        <source>Nightcast Monitor</source>
        <extracomment>The product&apos;s name, in menus and software centres; keep it unless your language writes it differently.</extracomment>
        <translation>Nightcast Monitor</translation>
    </message>
    <message>
        <source>Observing Forecast</source>
        <extracomment>What kind of program this is, beside its name in some menus.</extracomment>
        <translation>Prévisions d’observation</translation>
    </message>
    <message>
        <source>Watch the astronomical observing forecast chart of your sites</source>
        <translation>Suivre le graphique de prévision d’observation astronomique de vos sites</translation>
    </message>
    <message>
        <source>astronomy;forecast;seeing;transparency;clouds;telescope;</source>
        <extracomment>Search words for the application&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>astronomie;prévision;seeing;transparence;nuages;télescope;</translation>
    </message>
    <message>
        <source>astronomy;forecast;widget;desktop;</source>
        <extracomment>Search words for the widget&apos;s launcher: keep the semicolons, one after each word.</extracomment>
        <translation>astronomie;prévision;widget;bureau;</translation>
    </message>
    <message>
        <source>New Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>New Overview Window</source>
        <extracomment>A launcher action, in the menu of the application&apos;s icon.</extracomment>
        <translation>Nouvelle fenêtre d’aperçu</translation>
    </message>
    <message>
        <source>Watch the observing forecast for your astronomy sites</source>
        <translation>Suivre les prévisions d’observation de vos sites d’astronomie</translation>
    </message>
    <message>
        <source>Nightcast Monitor downloads each observing site&apos;s forecast chart, whose colors stand for cloud cover, sky transparency, seeing, wind, humidity and temperature, and shows it in its own window with a color key in imperial or metric units.</source>
        <translation>Nightcast Monitor télécharge le graphique de prévision de chaque site d’observation, dont les couleurs représentent la couverture nuageuse, la transparence du ciel, le seeing, le vent, l’humidité et la température, et l’affiche dans sa propre fenêtre avec une légende des couleurs en unités impériales ou métriques.</translation>
    </message>
    <message>
        <source>Refreshes every 12 or 24 hours, and on demand</source>
        <translation>Actualisation toutes les 12 ou 24 heures, et à la demande</translation>
    </message>
    <message>
        <source>Pick a site by country and region, use your location, or reopen a recent site</source>
        <translation>Choisissez un site par pays et région, utilisez votre position ou rouvrez un site récent</translation>
    </message>
    <message>
        <source>Copy the chart with or without its key, or open the site&apos;s details page</source>
        <translation>Copiez le graphique avec ou sans sa légende, ou ouvrez la page de détails du site</translation>
    </message>
    <message>
        <source>A desktop widget shows a chosen site&apos;s chart</source>
        <translation>Un widget de bureau affiche le graphique d’un site choisi</translation>
    </message>
    <message>
        <source>A site&apos;s forecast chart with its color key</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>Le graphique de prévision d’un site avec sa légende des couleurs</translation>
    </message>
    <message>
        <source>The About window</source>
        <extracomment>A screenshot&apos;s caption.</extracomment>
        <translation>La fenêtre À propos</translation>
    </message>
    <message>
        <source>astronomy</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>astronomie</translation>
    </message>
    <message>
        <source>forecast</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>prévision</translation>
    </message>
    <message>
        <source>seeing</source>
        <extracomment>A search word in software centres: the astronomers&apos; seeing, the steadiness of the air.</extracomment>
        <translation>seeing</translation>
    </message>
    <message>
        <source>telescope</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>télescope</translation>
    </message>
    <message>
        <source>The first release for Linux: chart windows, the desktop widget, and the chart service chosen in Settings.</source>
        <extracomment>The release notes of the first version.</extracomment>
        <translation>La première version pour Linux : fenêtres de graphiques, le widget de bureau et le service de graphiques choisi dans les Paramètres.</translation>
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
        <translation>couvert à %1&#xa0;%</translation>
    </message>
    <message>
        <source>Cloud Cover</source>
        <translation>Couverture nuageuse</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Couvert</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Dégagé</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Médiocre</translation>
    </message>
    <message>
        <source>Below Average</source>
        <translation>Sous la moyenne</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Dans la moyenne</translation>
    </message>
    <message>
        <source>Above Average</source>
        <translation>Au-dessus de la moyenne</translation>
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
        <translation>Mauvais</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bon</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>&lt;%1%</source>
        <translation>&lt;%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1% to %2%</source>
        <translation>%1 à %2&#xa0;%</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidité</translation>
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
        <translation>%1 à %2 km/h</translation>
    </message>
    <message>
        <source>%1 to %2 mph</source>
        <translation>%1 à %2 mph</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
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
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>&gt; %1</source>
        <translation>&gt; %1</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSites</name>
    <message>
        <source>My Sites</source>
        <translation>Mes sites</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>%1 is missing.</source>
        <translation>%1 manque.</translation>
    </message>
    <message>
        <source>%1 has both a minus sign and a hemisphere.</source>
        <translation>%1 a à la fois un signe moins et un hémisphère.</translation>
    </message>
    <message>
        <source>%1 is not a number of degrees, or degrees, minutes and seconds: %2</source>
        <translation>%1 n’est ni un nombre de degrés, ni des degrés, minutes et secondes : %2</translation>
    </message>
    <message>
        <source>%1: only the last of degrees, minutes and seconds may have decimals.</source>
        <translation>%1 : seule la dernière valeur parmi degrés, minutes et secondes peut avoir des décimales.</translation>
    </message>
    <message>
        <source>%1: minutes and seconds must be below 60.</source>
        <translation>%1 : les minutes et les secondes doivent être inférieures à 60.</translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90 degrees.</source>
        <translation>La latitude doit être comprise entre -90 et 90 degrés.</translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180 degrees.</source>
        <translation>La longitude doit être comprise entre -180 et 180 degrés.</translation>
    </message>
    <message>
        <source>The name may not hold control characters.</source>
        <translation>Le nom ne peut pas contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>The site needs a name.</source>
        <translation>Le site doit avoir un nom.</translation>
    </message>
    <message>
        <source>The name is longer than %1 characters.</source>
        <translation>Le nom dépasse %1 caractères.</translation>
    </message>
    <message>
        <source>The region may not hold control characters.</source>
        <translation>La région ne peut pas contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>The region is longer than %1 characters.</source>
        <translation>La région dépasse %1 caractères.</translation>
    </message>
    <message>
        <source>The site key is missing.</source>
        <translation>La clé du site manque.</translation>
    </message>
    <message>
        <source>The site key is longer than %1 characters.</source>
        <translation>La clé du site dépasse %1 caractères.</translation>
    </message>
    <message>
        <source>The site key may hold only the letters A to Z and digits: %1</source>
        <translation>La clé du site ne peut contenir que les lettres de A à Z et des chiffres : %1</translation>
    </message>
    <message>
        <source>The key %1 is already the catalog&apos;s key of %2.</source>
        <translation>La clé %1 est déjà, dans le catalogue, la clé de %2.</translation>
    </message>
    <message>
        <source>The key %1 is already the key of your site %2.</source>
        <translation>La clé %1 est déjà la clé de votre site %2.</translation>
    </message>
    <message>
        <source>not JSON (%1 at offset %2)</source>
        <translation>pas du JSON (%1 à la position %2)</translation>
    </message>
    <message>
        <source>expected an array at the top level</source>
        <translation>une liste était attendue au niveau supérieur</translation>
    </message>
    <message>
        <source>expected an object at %1</source>
        <translation>un objet était attendu à %1</translation>
    </message>
    <message>
        <source>expected a string at %1.%2</source>
        <translation>un texte était attendu à %1.%2</translation>
    </message>
    <message>
        <source>%1 at %2.key</source>
        <translation>%1 à %2.key</translation>
    </message>
    <message>
        <source>%1 at %2.name</source>
        <translation>%1 à %2.name</translation>
    </message>
    <message>
        <source>%1 at %2.region</source>
        <translation>%1 à %2.region</translation>
    </message>
    <message>
        <source>the key %1 appears twice, at %2.key</source>
        <translation>la clé %1 apparaît deux fois, à %2.key</translation>
    </message>
    <message>
        <source>expected a latitude from -90 to 90 at %1.lat</source>
        <translation>une latitude de -90 à 90 était attendue à %1.lat</translation>
    </message>
    <message>
        <source>expected a longitude from -180 to 180 at %1.lon</source>
        <translation>une longitude de -180 à 180 était attendue à %1.lon</translation>
    </message>
    <message>
        <source>expected &quot;imperial&quot; or &quot;metric&quot; at %1.units</source>
        <translation>« imperial » ou « metric » était attendu à %1.units</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already the catalog&apos;s key of %3</source>
        <translation>la clé %1 à %2.key est déjà, dans le catalogue, la clé de %3</translation>
    </message>
    <message>
        <source>the key %1 at %2.key is already used at %3.key</source>
        <translation>la clé %1 à %2.key est déjà utilisée à %3.key</translation>
    </message>
    <message>
        <source>%1 at countries[%2].regions[%3].name</source>
        <translation>%1 à countries[%2].regions[%3].name</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s), more than the %1 that are kept</source>
        <translation>
            <numerusform>%n site, plus que les %1 conservés</numerusform>
            <numerusform>%n sites, plus que les %1 conservés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it holds %n site(s), and at most %1 own sites are kept</source>
        <translation>
            <numerusform>il contient %n site, et au plus %1 sites personnels sont conservés</numerusform>
            <numerusform>il contient %n sites, et au plus %1 sites personnels sont conservés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSitesStore</name>
    <message>
        <source>Your stored sites cannot be read (%1).</source>
        <translation>Vos sites enregistrés ne peuvent pas être lus (%1).</translation>
    </message>
    <message>
        <source>Your unreadable stored sites could not be kept in %1 (%2), so they were not replaced.</source>
        <translation>Vos sites enregistrés illisibles n’ont pas pu être conservés dans %1 (%2) ; ils n’ont donc pas été remplacés.</translation>
    </message>
    <message>
        <source>Your sites could not be saved: the settings file %1 holds lines that cannot be read.</source>
        <translation>Vos sites n’ont pas pu être enregistrés : le fichier de paramètres %1 contient des lignes illisibles.</translation>
    </message>
    <message>
        <source>Your sites could not be saved.</source>
        <translation>Vos sites n’ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 n’a pas pu être lu : %2</translation>
    </message>
    <message>
        <source>%1 is too large to be a site catalog.</source>
        <translation>%1 est trop volumineux pour être un catalogue de sites.</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 n’a pas été importé : %2</translation>
    </message>
    <message>
        <source>%1 was not imported: with its sites you would have %2, and at most %3 own sites are kept.</source>
        <translation>%1 n’a pas été importé : avec ses sites, vous en auriez %2, et au plus %3 sites personnels sont conservés.</translation>
    </message>
    <message numerus="yes">
        <source>You have %n site(s), as many as can be kept. Remove one before adding another.</source>
        <translation>
            <numerusform>Vous avez %n site, autant qu’il est possible d’en conserver. Retirez-en un avant d’en ajouter un autre.</numerusform>
            <numerusform>Vous avez %n sites, autant qu’il est possible d’en conserver. Retirez-en un avant d’en ajouter un autre.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::ServiceHost</name>
    <message>
        <source>“%1” is not a chart service address: %2 Enter a host name, optionally with a port, such as charts.example.org or charts.example.org:8443.</source>
        <translation>« %1 » n’est pas une adresse de service de graphiques : %2 Saisissez un nom d’hôte, éventuellement suivi d’un port, par exemple charts.example.org ou charts.example.org:8443.</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>elle est vide.</translation>
    </message>
    <message>
        <source>leave out the “https://”; only the host goes here.</source>
        <translation>omettez le « https:// » ; seul l’hôte va ici.</translation>
    </message>
    <message>
        <source>the “[” of an IPv6 address is never closed.</source>
        <translation>le « [ » d’une adresse IPv6 n’est jamais fermé.</translation>
    </message>
    <message>
        <source>only a port may follow an IPv6 address.</source>
        <translation>seul un port peut suivre une adresse IPv6.</translation>
    </message>
    <message>
        <source>“%1” is not an IPv6 address.</source>
        <translation>« %1 » n’est pas une adresse IPv6.</translation>
    </message>
    <message>
        <source>the port after “:” is missing.</source>
        <translation>le port après « : » manque.</translation>
    </message>
    <message>
        <source>a host name has only letters, digits, hyphens and dots.</source>
        <translation>un nom d’hôte ne contient que des lettres, des chiffres, des traits d’union et des points.</translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535.</source>
        <translation>le port doit être un nombre de 1 à 65535.</translation>
    </message>
</context>
<context>
    <name>NightcastKit::UnitsPreference</name>
    <message>
        <source>Automatic</source>
        <translation>Automatiques</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Impériales (F, mph)</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Métriques (C, km/h)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Acknowledgements</name>
    <message>
        <source>Nightcast Monitor is owned by %1.</source>
        <translation>Nightcast Monitor appartient à %1.</translation>
    </message>
    <message>
        <source>The charts and their data are not part of the app; they remain with Nightcast Chart and its owner.</source>
        <translation>Les graphiques et leurs données ne font pas partie de l’app ; ils restent la propriété de Nightcast Chart et de son propriétaire.</translation>
    </message>
    <message>
        <source>The app is not an official product of Nightcast Chart.</source>
        <translation>L’app n’est pas un produit officiel de Nightcast Chart.</translation>
    </message>
    <message>
        <source>It shows the charts with the permission of Nightcast Chart&apos;s owner, which was given to this app and does not pass to anyone else.</source>
        <translation>Elle affiche les graphiques avec l’autorisation du propriétaire de Nightcast Chart, accordée à cette app et qui ne se transmet à personne d’autre.</translation>
    </message>
    <message>
        <source>The list of sites and their coordinates was built from the Nightcast Chart website.</source>
        <translation>La liste des sites et leurs coordonnées ont été établies à partir du site web de Nightcast Chart.</translation>
    </message>
    <message>
        <source>Sites that the website does not plot on its map are listed but skipped when the app looks for the closest chart.</source>
        <translation>Les sites que le site web ne place pas sur sa carte figurent dans la liste, mais l’app les ignore lorsqu’elle cherche le graphique le plus proche.</translation>
    </message>
    <message>
        <source>The place names and coordinates in this build come from %1, licensed under %2, and were selected, filtered and modified for the list.</source>
        <translation>Les noms de lieux et les coordonnées de cette version proviennent de %1, sous licence %2, et ont été sélectionnés, filtrés et modifiés pour la liste.</translation>
    </message>
    <message>
        <source>The charts and the forecast data in them come from %1.</source>
        <translation>Les graphiques et les données de prévision qu’ils contiennent proviennent de %1.</translation>
    </message>
    <message>
        <source>Nightcast Chart was created by %1, who designed its web pages and wrote the software that generates the charts.</source>
        <translation>Nightcast Chart a été créé par %1, qui a conçu ses pages web et écrit le logiciel qui génère les graphiques.</translation>
    </message>
    <message>
        <source>The app downloads each chart from that site when you open it.</source>
        <translation>L’app télécharge chaque graphique depuis ce site lorsque vous l’ouvrez.</translation>
    </message>
    <message>
        <source>Ownership</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Forecast model</source>
        <translation>Modèle de prévision</translation>
    </message>
    <message>
        <source>The forecasts come from a numerical weather model designed by %1 and computed at %2.</source>
        <translation>Les prévisions proviennent d’un modèle météorologique numérique conçu par %1 et calculé par %2.</translation>
    </message>
    <message>
        <source>The charts credit the data to %1.</source>
        <translation>Les graphiques attribuent les données à %1.</translation>
    </message>
    <message>
        <source>Neither is affiliated with Nightcast Chart, as its %1 notes.</source>
        <translation>Aucun des deux n’est affilié à Nightcast Chart, comme l’indique sa %1.</translation>
    </message>
    <message>
        <source>credits page</source>
        <translation>page de crédits</translation>
    </message>
    <message>
        <source>Darkness line</source>
        <translation>Ligne d’obscurité</translation>
    </message>
    <message>
        <source>The darkness line on each chart uses an algorithm by %1 that extends work first published in a magazine article in 1998.</source>
        <translation>La ligne d’obscurité de chaque graphique utilise un algorithme conçu par %1, qui prolonge un travail publié pour la première fois dans un article de magazine en 1998.</translation>
    </message>
    <message>
        <source>Site list</source>
        <translation>Liste des sites</translation>
    </message>
    <message>
        <source>Nearest site</source>
        <translation>Site le plus proche</translation>
    </message>
    <message>
        <source>The distance from your position to each site uses the haversine formula on a spherical Earth with a mean radius of 6371.0088 km.</source>
        <translation>La distance entre votre position et chaque site est calculée avec la formule de haversine sur une Terre sphérique de rayon moyen 6371,0088 km.</translation>
    </message>
    <message>
        <source>In Memory of %1</source>
        <translation>À la mémoire de %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::AppCommandTable</name>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>New &amp;Overview Window</source>
        <translation>Nouvelle fenêtre d’&amp;aperçu</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>&amp;Fermer la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>&amp;Night Vision</source>
        <translation>Vision de &amp;nuit</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Half Size</source>
        <translation>&amp;Moitié de la taille</translation>
    </message>
    <message>
        <source>&amp;Two Thirds Size</source>
        <translation>&amp;Deux tiers de la taille</translation>
    </message>
    <message>
        <source>Three &amp;Quarters Size</source>
        <translation>&amp;Trois quarts de la taille</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Taille &amp;réelle</translation>
    </message>
    <message>
        <source>&amp;Add Site…</source>
        <translation>&amp;Ajouter un site…</translation>
    </message>
    <message>
        <source>&amp;Manage My Sites…</source>
        <translation>&amp;Gérer mes sites…</translation>
    </message>
    <message>
        <source>&amp;Import Sites…</source>
        <translation>&amp;Importer des sites…</translation>
    </message>
    <message>
        <source>A&amp;ppearance</source>
        <translation>A&amp;pparence</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Système</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Autostart</name>
    <message>
        <source>The widgets will still start at login: %1 could not be removed.</source>
        <translation>Les widgets démarreront toujours à l’ouverture de session : %1 n’a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: the folder %1 could not be created.</source>
        <translation>Les widgets ne peuvent pas démarrer à l’ouverture de session : le dossier %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>The widgets cannot start at login: %1 could not be written (%2).</source>
        <translation>Les widgets ne peuvent pas démarrer à l’ouverture de session : %1 n’a pas pu être écrit (%2).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCanvas</name>
    <message>
        <source>Chart unavailable</source>
        <translation>Graphique indisponible</translation>
    </message>
    <message>
        <source>Loading chart</source>
        <translation>Chargement du graphique</translation>
    </message>
    <message>
        <source>If you want to retry loading it choose View &gt; Reload Chart (%1).</source>
        <translation>Pour réessayer de le charger, choisissez Affichage &gt; Recharger le graphique (%1).</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartCommandTable</name>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>Afficher la &amp;légende</translation>
    </message>
    <message>
        <source>Chart Key</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Show the color key under the chart</source>
        <translation>Afficher la légende des couleurs sous le graphique</translation>
    </message>
    <message>
        <source>Shows or hides the color key under the chart.</source>
        <translation>Affiche ou masque la légende des couleurs sous le graphique.</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>Masquer la &amp;légende</translation>
    </message>
    <message>
        <source>Hide the color key under the chart</source>
        <translation>Masquer la légende des couleurs sous le graphique</translation>
    </message>
    <message>
        <source>Open &amp;Details Page</source>
        <translation>Ouvrir la page de &amp;détails</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Open this site&apos;s page on %1</source>
        <translation>Ouvrir la page de ce site sur %1</translation>
    </message>
    <message>
        <source>Opens this site&apos;s page on %1 in your browser.</source>
        <translation>Ouvre la page de ce site sur %1 dans votre navigateur.</translation>
    </message>
    <message>
        <source>&amp;Reload Chart</source>
        <translation>&amp;Recharger le graphique</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Download the chart again</source>
        <translation>Télécharger à nouveau le graphique</translation>
    </message>
    <message>
        <source>Downloads the chart again. The same as %1.</source>
        <translation>Télécharge à nouveau le graphique. Comme %1.</translation>
    </message>
    <message>
        <source>&amp;Copy Chart</source>
        <translation>&amp;Copier le graphique</translation>
    </message>
    <message>
        <source>Copy Chart with &amp;Key</source>
        <translation>Copier le graphique avec la &amp;légende</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Définir comme site par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Save Chart As…</source>
        <translation>&amp;Enregistrer le graphique sous…</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartModel</name>
    <message>
        <source>The downloaded file could not be read as an image.</source>
        <translation>Le fichier téléchargé n’a pas pu être lu comme une image.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartPointer</name>
    <message>
        <source>Chart colors</source>
        <translation>Couleurs du graphique</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartToolbar</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>More Toolbar Items</source>
        <translation>Autres éléments de la barre d’outils</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindow</name>
    <message>
        <source>The chart is too large to copy with its key.</source>
        <translation>Le graphique est trop grand pour être copié avec sa légende.</translation>
    </message>
    <message>
        <source>Location unavailable</source>
        <translation>Position indisponible</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no chart to save yet.</source>
        <translation>Il n’y a pas encore de graphique à enregistrer.</translation>
    </message>
    <message>
        <source>The chart is too large to save with its key.</source>
        <translation>Le graphique est trop grand pour être enregistré avec sa légende.</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved: %1</source>
        <translation>Le graphique n’a pas pu être enregistré : %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ChartWindowValues</name>
    <message>
        <source>Updating…</source>
        <translation>Mise à jour…</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from today at %1 (%2)</source>
        <translation>Mise à jour… Affichage du graphique d’aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Showing the chart from %1 at %2 (%3)</source>
        <translation>Mise à jour… Affichage du graphique du %1 à %2 (%3)</translation>
    </message>
    <message>
        <source>Updating… Last updated today at %1 (%2)</source>
        <translation>Mise à jour… Dernière mise à jour aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>Updating… Last updated %1 at %2 (%3)</source>
        <translation>Mise à jour… Dernière mise à jour le %1 à %2 (%3)</translation>
    </message>
    <message>
        <source>Offline: showing the chart from today at %1 (%2) — %3</source>
        <translation>Hors ligne : affichage du graphique d’aujourd’hui à %1 (%2) — %3</translation>
    </message>
    <message>
        <source>Offline: showing the chart from %1 at %2 (%3) — %4</source>
        <translation>Hors ligne : affichage du graphique du %1 à %2 (%3) — %4</translation>
    </message>
    <message>
        <source>Update failed: %3 — showing the chart from today at %1 (%2)</source>
        <translation>Échec de la mise à jour : %3 — affichage du graphique d’aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>Update failed: %4 — showing the chart from %1 at %2 (%3)</source>
        <translation>Échec de la mise à jour : %4 — affichage du graphique du %1 à %2 (%3)</translation>
    </message>
    <message>
        <source>Showing the chart from today at %1 (%2)</source>
        <translation>Affichage du graphique d’aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>Showing the chart from %1 at %2 (%3)</source>
        <translation>Affichage du graphique du %1 à %2 (%3)</translation>
    </message>
    <message>
        <source>Updated today at %1 (%2)</source>
        <translation>Mis à jour aujourd’hui à %1 (%2)</translation>
    </message>
    <message>
        <source>Updated %1 at %2 (%3)</source>
        <translation>Mis à jour le %1 à %2 (%3)</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::CommandLine</name>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>Options &apos;new-window&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Les options « new-window » et « overview » ne peuvent pas être utilisées ensemble.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Open a new chart window (the default).</source>
        <translation>Ouvrir une nouvelle fenêtre de graphique (par défaut).</translation>
    </message>
    <message>
        <source>Open an Overview window.</source>
        <translation>Ouvrir une fenêtre d’aperçu.</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>L’hôte du service de graphiques (hôte ou hôte:port).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Un certificat PEM auquel se fier en plus de ceux du système.</translation>
    </message>
    <message>
        <source>The product site&apos;s host, for the update check.</source>
        <translation>L’hôte du site du produit, pour la recherche de mises à jour.</translation>
    </message>
    <message>
        <source>nmea:FILE to read positions from an NMEA log.</source>
        <translation>nmea:FICHIER pour lire les positions d’un journal NMEA.</translation>
    </message>
    <message>
        <source>Where the settings are kept.</source>
        <translation>Où les paramètres sont conservés.</translation>
    </message>
    <message>
        <source>Where the running application listens for a second launch.</source>
        <translation>Où l’application en cours attend un second lancement.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Utilisation : %1 [options]</translation>
    </message>
    <message>
        <source>Shows astronomical observing forecast charts, one site per window.</source>
        <translation>Affiche des graphiques de prévision d’observation astronomique, un site par fenêtre.</translation>
    </message>
    <message>
        <source>When it is running already, the window opens in the running one instead.</source>
        <translation>S’il est déjà lancé, la fenêtre s’ouvre plutôt dans l’instance en cours.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Environnement :</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez « %1 --help ».</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>impossible d’ouvrir un affichage</translation>
    </message>
    <message>
        <source>Options &apos;site&apos; and &apos;overview&apos; cannot be used together.</source>
        <translation>Les options « site » et « overview » ne peuvent pas être utilisées ensemble.</translation>
    </message>
    <message>
        <source>The site key is not valid: a key is 1 to %1 letters A to Z and digits.</source>
        <translation>La clé du site n’est pas valide : une clé compte de 1 à %1 lettres de A à Z et chiffres.</translation>
    </message>
    <message>
        <source>No site has the key &apos;%1&apos;: it is neither in the catalog nor one of your own sites.</source>
        <translation>Aucun site n’a la clé « %1 » : elle n’est ni dans le catalogue ni parmi vos sites personnels.</translation>
    </message>
    <message>
        <source>Open a chart window on the site with that key.</source>
        <translation>Ouvrir une fenêtre de graphique sur le site ayant cette clé.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::Credits</name>
    <message>
        <source>its founder</source>
        <translation>son fondateur</translation>
    </message>
    <message>
        <source>its maker</source>
        <translation>son créateur</translation>
    </message>
    <message>
        <source>a research meteorologist</source>
        <translation>un météorologue chercheur</translation>
    </message>
    <message>
        <source>a national meteorological centre</source>
        <translation>un centre météorologique national</translation>
    </message>
    <message>
        <source>the national weather service</source>
        <translation>le service météorologique national</translation>
    </message>
    <message>
        <source>a fellow astronomer</source>
        <translation>un confrère astronome</translation>
    </message>
    <message>
        <source>the Founder of Nightcast Chart</source>
        <translation>celui qui a fondé Nightcast Chart</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LegendView</name>
    <message>
        <source>Chart key</source>
        <translation>Légende du graphique</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::LocationCommandTable</name>
    <message>
        <source>&amp;Use My Location</source>
        <translation>&amp;Utiliser ma position</translation>
    </message>
    <message>
        <source>Use My Location</source>
        <translation>Utiliser ma position</translation>
    </message>
    <message>
        <source>Switch this window to the Nightcast Chart nearest to you</source>
        <translation>Passer cette fenêtre au graphique Nightcast Chart le plus proche de vous</translation>
    </message>
    <message>
        <source>Switches this window to the Nightcast Chart nearest to you.</source>
        <translation>Passe cette fenêtre au graphique Nightcast Chart le plus proche de vous.</translation>
    </message>
    <message>
        <source>&amp;Choose Site…</source>
        <translation>&amp;Choisir un site…</translation>
    </message>
    <message>
        <source>Choose Site</source>
        <translation>Choisir un site</translation>
    </message>
    <message>
        <source>Choose the site for this window</source>
        <translation>Choisir le site de cette fenêtre</translation>
    </message>
    <message>
        <source>Choose the site this window shows, from the list of Nightcast Chart sites.</source>
        <translation>Choisissez, dans la liste des sites de Nightcast Chart, le site que montre cette fenêtre.</translation>
    </message>
    <message>
        <source>Switch this window to a recent site, or manage your recents</source>
        <translation>Passer cette fenêtre à un site récent, ou gérer vos récents</translation>
    </message>
    <message>
        <source>The sites you showed lately, newest first, to switch this window back to one quickly. Manage Recents opens the list, where you can open a site in a new window, make it the default or remove it.</source>
        <translation>Les sites affichés récemment, du plus récent au plus ancien, pour y ramener rapidement cette fenêtre. « Gérer les récents » ouvre la liste, où vous pouvez ouvrir un site dans une nouvelle fenêtre, le définir par défaut ou le retirer.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ManualPositionSettings</name>
    <message>
        <source>Location</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>44.98 or 44°58&apos;48&quot; N</source>
        <translation>44.98 ou 44°58&apos;48&quot; N</translation>
    </message>
    <message>
        <source>-93.27 or 93°16&apos;12&quot; W</source>
        <translation>-93.27 ou 93°16&apos;12&quot; W</translation>
    </message>
    <message>
        <source>L&amp;atitude</source>
        <translation>Lat&amp;itude</translation>
    </message>
    <message>
        <source>Lo&amp;ngitude</source>
        <translation>Lo&amp;ngitude</translation>
    </message>
    <message>
        <source>Use this &amp;position instead of the location service</source>
        <translation>Utiliser cette p&amp;osition au lieu du service de localisation</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::MenuTitles</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::NearestSiteFinder</name>
    <message>
        <source>Location access is off for Nightcast Monitor. Turn it on in your desktop&apos;s location privacy settings.</source>
        <translation>L’accès à la position est désactivé pour Nightcast Monitor. Activez-le dans les paramètres de confidentialité de localisation de votre bureau.</translation>
    </message>
    <message>
        <source>No chart with a known position was found.</source>
        <translation>Aucun graphique de position connue n’a été trouvé.</translation>
    </message>
    <message>
        <source>Your location could not be determined. </source>
        <translation>Votre position n’a pas pu être déterminée. </translation>
    </message>
    <message>
        <source>%1, %2 away</source>
        <translation>%1, à %2</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCell</name>
    <message>
        <source>Updating…</source>
        <translation>Mise à jour…</translation>
    </message>
    <message>
        <source>Stored chart, %1</source>
        <translation>Graphique enregistré, %1</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Mis à jour %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewCommandTable</name>
    <message>
        <source>&amp;Add Site…</source>
        <translation>&amp;Ajouter un site…</translation>
    </message>
    <message>
        <source>&amp;Remove from Overview</source>
        <translation>&amp;Retirer de l’aperçu</translation>
    </message>
    <message>
        <source>Move &amp;Earlier</source>
        <translation>Déplacer vers l’a&amp;vant</translation>
    </message>
    <message>
        <source>Move &amp;Later</source>
        <translation>Déplacer vers l’arri&amp;ère</translation>
    </message>
    <message>
        <source>Show Chart &amp;Key</source>
        <translation>Afficher la &amp;légende</translation>
    </message>
    <message>
        <source>Hide Chart &amp;Key</source>
        <translation>Masquer la &amp;légende</translation>
    </message>
    <message>
        <source>Reload &amp;All</source>
        <translation>&amp;Tout recharger</translation>
    </message>
    <message>
        <source>&amp;Copy Overview</source>
        <translation>&amp;Copier l’aperçu</translation>
    </message>
    <message>
        <source>Make This the &amp;Default Site</source>
        <translation>Définir comme site par &amp;défaut</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewPainter</name>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Chart unavailable</source>
        <translation>Graphique indisponible</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewValues</name>
    <message>
        <source>Key in metric units, as for %1</source>
        <translation>Légende en unités métriques, comme pour %1</translation>
    </message>
    <message>
        <source>Key in imperial units, as for %1</source>
        <translation>Légende en unités impériales, comme pour %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OverviewWindow</name>
    <message>
        <source>No sites in this overview yet.
Add the sites you want to compare, and their charts show here side by side.</source>
        <translation>Aucun site dans cet aperçu pour l’instant.
Ajoutez les sites que vous voulez comparer : leurs graphiques s’afficheront ici côte à côte.</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Site to add to the overview</source>
        <translation>Site à ajouter à l’aperçu</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSiteForm</name>
    <message>
        <source>Dark Sky Meadow</source>
        <translation>Pré du ciel noir</translation>
    </message>
    <message>
        <source>Optional, e.g. Northern Minnesota</source>
        <translation>Facultatif, p. ex. Nord du Minnesota</translation>
    </message>
    <message>
        <source>46.79 or 46°47&apos;24&quot; N</source>
        <translation>46.79 ou 46°47&apos;24&quot; N</translation>
    </message>
    <message>
        <source>-92.10 or 92°6&apos;0&quot; W</source>
        <translation>-92.10 ou 92°6&apos;0&quot; W</translation>
    </message>
    <message>
        <source>The chart service&apos;s key, e.g. DarkSkyMdw</source>
        <translation>La clé du service de graphiques, p. ex. DarkSkyMdw</translation>
    </message>
    <message>
        <source>Edit Site</source>
        <translation>Modifier le site</translation>
    </message>
    <message>
        <source>Add Site</source>
        <translation>Ajouter un site</translation>
    </message>
    <message>
        <source>Metric (C, km/h)</source>
        <translation>Métriques (C, km/h)</translation>
    </message>
    <message>
        <source>Imperial (F, mph)</source>
        <translation>Impériales (F, mph)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Site key</source>
        <translation>Clé du site</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSitesWindow</name>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importer…</translation>
    </message>
    <message>
        <source>My Sites</source>
        <translation>Mes sites</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Ajouter…</translation>
    </message>
    <message>
        <source>Remove Site</source>
        <translation>Retirer le site</translation>
    </message>
    <message>
        <source>Remove %1 from your sites?</source>
        <translation>Retirer %1 de vos sites ?</translation>
    </message>
    <message>
        <source>Import Sites</source>
        <translation>Importer des sites</translation>
    </message>
    <message>
        <source>Site catalogs (*.json)</source>
        <translation>Catalogues de sites (*.json)</translation>
    </message>
    <message>
        <source>Importing sites from %1…</source>
        <translation>Importation des sites depuis %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>%n site(s) imported.</source>
        <translation>
            <numerusform>%n site importé.</numerusform>
            <numerusform>%n sites importés.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sites stored before could not be read; they were kept in %1.</source>
        <translation>Les sites enregistrés auparavant n’ont pas pu être lus ; ils ont été conservés dans %1.</translation>
    </message>
    <message>
        <source>It is left as it is until you save a change.</source>
        <translation>Il reste tel quel jusqu’à ce que vous enregistriez une modification.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::QtLocationManager</name>
    <message>
        <source>Access to the location service was denied.</source>
        <translation>L’accès au service de localisation a été refusé.</translation>
    </message>
    <message>
        <source>The location service did not report a position in time.</source>
        <translation>Le service de localisation n’a pas indiqué de position à temps.</translation>
    </message>
    <message>
        <source>The location service closed the connection.</source>
        <translation>Le service de localisation a fermé la connexion.</translation>
    </message>
    <message>
        <source>The location service reported an unknown error.</source>
        <translation>Le service de localisation a signalé une erreur inconnue.</translation>
    </message>
    <message>
        <source>The position source &quot;%1&quot; is not supported.</source>
        <translation>La source de position « %1 » n’est pas prise en charge.</translation>
    </message>
    <message>
        <source>The position file %1 could not be opened.</source>
        <translation>Le fichier de position %1 n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>The location service reported an invalid position.</source>
        <translation>Le service de localisation a indiqué une position non valide.</translation>
    </message>
    <message>
        <source>No location service is available on this computer. Install GeoClue (the package geoclue-2.0), or set your position in Settings.</source>
        <translation>Aucun service de localisation n’est disponible sur cet ordinateur. Installez GeoClue (le paquet geoclue-2.0) ou indiquez votre position dans les Paramètres.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::RecentsView</name>
    <message>
        <source>This empties the Recents list. The sites shown in open windows are not changed.</source>
        <translation>Cela vide la liste des récents. Les sites affichés dans les fenêtres ouvertes ne changent pas.</translation>
    </message>
    <message>
        <source>Edit My Site…</source>
        <translation>Modifier mon site…</translation>
    </message>
    <message>
        <source>Remove from My Sites…</source>
        <translation>Retirer de mes sites…</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::ServiceSettingsSection</name>
    <message>
        <source>Chart service</source>
        <translation>Service de graphiques</translation>
    </message>
    <message>
        <source>NIGHTCAST_CHART_HOST or NIGHTCAST_EXTRA_CA is set for this session and is used instead of what is chosen here.</source>
        <translation>NIGHTCAST_CHART_HOST ou NIGHTCAST_EXTRA_CA est défini pour cette session et remplace ce qui est choisi ici.</translation>
    </message>
    <message>
        <source>A host name, optionally with a port. Leave it empty for the service this build was made for.</source>
        <translation>Un nom d’hôte, éventuellement suivi d’un port. Laissez vide pour le service auquel cette version est destinée.</translation>
    </message>
    <message>
        <source>Desktop widgets</source>
        <translation>Widgets du bureau</translation>
    </message>
    <message>
        <source> The setting was not changed.</source>
        <translation> Le réglage n’a pas été modifié.</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>the file does not hold exactly one PEM certificate.</source>
        <translation>le fichier ne contient pas exactement un certificat PEM.</translation>
    </message>
    <message>
        <source>%1 cannot be trusted: %2 The setting was not changed.</source>
        <translation>%1 ne peut pas être considéré comme fiable : %2 Le réglage n’a pas été modifié.</translation>
    </message>
    <message>
        <source>The setting could not be saved: %1 cannot be written. Nothing was changed.</source>
        <translation>Le réglage n’a pas pu être enregistré : %1 ne peut pas être écrit. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Extra Trusted Certificate</source>
        <translation>Certificat de confiance supplémentaire</translation>
    </message>
    <message>
        <source>PEM certificates (*.pem *.crt)</source>
        <translation>Certificats PEM (*.pem *.crt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>E&amp;xtra trusted certificate…</source>
        <translation>Autre &amp;certificat de confiance…</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Show desktop &amp;widgets at login</source>
        <translation>Afficher les &amp;widgets du bureau à l’ouverture de session</translation>
    </message>
    <message>
        <source>C&amp;hart service</source>
        <translation>&amp;Service de graphiques</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Site par défaut</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>New windows start on this site, and so do widgets with no site chosen. Each window can switch to a different one.</source>
        <translation>Les nouvelles fenêtres s’ouvrent sur ce site, tout comme les widgets sans site choisi. Chaque fenêtre peut passer à un autre.</translation>
    </message>
    <message>
        <source>The charts themselves are only updated twice a day. For most purposes, refreshing every 24 hours is perfectly adequate for planning, and it is kinder to Nightcast Chart&apos;s bandwidth. To get the latest chart right now, choose %1.</source>
        <translation>Les graphiques eux-mêmes ne sont mis à jour que deux fois par jour. Pour planifier, une actualisation toutes les 24 heures suffit largement dans la plupart des cas, et elle ménage la bande passante de Nightcast Chart. Pour obtenir tout de suite le graphique le plus récent, choisissez %1.</translation>
    </message>
    <message>
        <source>%1 hours (recommended)</source>
        <translation>%1 heures (recommandé)</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>Every %1 hours (set elsewhere)</source>
        <translation>Toutes les %1 heures (défini ailleurs)</translation>
    </message>
    <message>
        <source>Manage &amp;Recents…</source>
        <translation>&amp;Gérer les récents…</translation>
    </message>
    <message>
        <source>&amp;Keep the last chart for offline use</source>
        <translation>Garder le dernier graphique &amp;hors ligne</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Apparence</translation>
    </message>
    <message>
        <source>&amp;Units in chart key</source>
        <translation>&amp;Unités de la légende</translation>
    </message>
    <message>
        <source>Refresh &amp;every</source>
        <translation>Actualiser &amp;toutes les</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SingleInstance</name>
    <message>
        <source>Nightcast Monitor cannot start</source>
        <translation>Nightcast Monitor ne peut pas démarrer</translation>
    </message>
    <message>
        <source>Later launches cannot reach this one and will not start: %1</source>
        <translation>Les lancements suivants ne peuvent pas joindre celui-ci et ne démarreront pas : %1</translation>
    </message>
    <message>
        <source>Nightcast Monitor cannot tell whether it is running already, so it does not start again: %1: %2</source>
        <translation>Nightcast Monitor ne peut pas savoir s’il est déjà lancé ; il ne redémarre donc pas : %1 : %2</translation>
    </message>
    <message>
        <source>Nightcast Monitor is running already, but it did not take this launch&apos;s request. Use its windows, or end it and start it again.</source>
        <translation>Nightcast Monitor est déjà lancé, mais il n’a pas accepté la demande de ce lancement. Utilisez ses fenêtres, ou quittez-le et relancez-le.</translation>
    </message>
    <message>
        <source>another instance is listening on %1</source>
        <translation>une autre instance écoute déjà sur %1</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerSheet</name>
    <message>
        <source>Choose Site</source>
        <translation>Choisir un site</translation>
    </message>
    <message>
        <source>Site for this window</source>
        <translation>Site de cette fenêtre</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::SitePickerView</name>
    <message>
        <source>Use &amp;My Location</source>
        <translation>Utiliser &amp;ma position</translation>
    </message>
    <message>
        <source>Finding your location</source>
        <translation>Recherche de votre position</translation>
    </message>
    <message>
        <source>&amp;Country</source>
        <translation>&amp;Pays</translation>
    </message>
    <message>
        <source>&amp;State/Province</source>
        <translation>&amp;État/Province</translation>
    </message>
    <message>
        <source>L&amp;ocation</source>
        <translation>&amp;Lieu</translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::StatusLine</name>
    <message>
        <source>Loading chart</source>
        <translation>Chargement du graphique</translation>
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
        <translation>Site</translation>
    </message>
    <message>
        <source>Show chart key</source>
        <translation>Afficher la légende</translation>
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
        <translation>Le graphique n’a pas pu être lu.</translation>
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
        <translation>Affiche le graphique Nightcast Chart d’un site, avec une légende des couleurs facultative.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Render the widget&apos;s entry into FILE (PNG) and exit.</source>
        <translation>Dessiner l’entrée du widget dans FICHIER (PNG) et quitter.</translation>
    </message>
    <message>
        <source>Site key to show (default: the default site).</source>
        <translation>Clé du site à afficher (par défaut : le site par défaut).</translation>
    </message>
    <message>
        <source>Leave out the color key.</source>
        <translation>Omettre la légende des couleurs.</translation>
    </message>
    <message>
        <source>Widget size in points (default: %1).</source>
        <translation>Taille du widget en points (par défaut : %1).</translation>
    </message>
    <message>
        <source>Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot.</source>
        <translation>Affiche des graphiques Nightcast Chart sur le bureau, ou en dessine un dans un PNG avec --snapshot.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Utilisation : %1 [options]</translation>
    </message>
    <message>
        <source>The chart service&apos;s host (host or host:port).</source>
        <translation>L’hôte du service de graphiques (hôte ou hôte:port).</translation>
    </message>
    <message>
        <source>A PEM certificate to trust besides the system&apos;s.</source>
        <translation>Un certificat PEM auquel se fier en plus de ceux du système.</translation>
    </message>
    <message>
        <source>Where the settings shared with the application are kept.</source>
        <translation>Où sont conservés les paramètres partagés avec l’application.</translation>
    </message>
    <message>
        <source>Where the running widgets keep their lock.</source>
        <translation>Où les widgets en cours conservent leur verrou.</translation>
    </message>
    <message>
        <source>The display to use; a snapshot uses none unless it is set.</source>
        <translation>L’affichage à utiliser ; une capture n’en utilise aucun s’il n’est pas défini.</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Environnement :</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez « %1 --help ».</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>impossible d’ouvrir un affichage</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is given more than once.</source>
        <translation>L’option « %1 » est donnée plus d’une fois.</translation>
    </message>
    <message>
        <source>Option &apos;%1&apos; is only used with --snapshot.</source>
        <translation>L’option « %1 » ne s’utilise qu’avec --snapshot.</translation>
    </message>
    <message>
        <source>Option &apos;snapshot&apos; needs a file name.</source>
        <translation>L’option « snapshot » demande un nom de fichier.</translation>
    </message>
    <message>
        <source>Option &apos;site&apos; needs a site key.</source>
        <translation>L’option « site » demande une clé de site.</translation>
    </message>
    <message>
        <source>Bad size &apos;%1&apos;: expected WxH, each from 1 to %2.</source>
        <translation>Taille incorrecte « %1 » : WxH attendu, chacun de 1 à %2.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::EditWidgetDialog</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Default site</source>
        <translation>Site par défaut</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::RetryChartIntent</name>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::SiteEntity</name>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::Snapshot</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>The chart could not be drawn.</source>
        <translation>Le graphique n’a pas pu être dessiné.</translation>
    </message>
</context>
<context>
    <name>NightcastMonitorWidget::WidgetApplication</name>
    <message>
        <source>The widgets are already on the desktop: another nightcast-widget is running.</source>
        <translation>Les widgets sont déjà sur le bureau : un autre nightcast-widget est en cours d’exécution.</translation>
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
        <translation>Modifier le widget…</translation>
    </message>
    <message>
        <source>Add Widget</source>
        <translation>Ajouter un widget</translation>
    </message>
    <message>
        <source>Remove Widget</source>
        <translation>Retirer le widget</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
