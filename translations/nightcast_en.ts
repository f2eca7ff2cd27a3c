<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>NightcastKit::ChartAge</name>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSites</name>
    <message numerus="yes">
        <source>%n site(s), more than the %1 that are kept</source>
        <translation>
            <numerusform>%n site, more than the %1 that are kept</numerusform>
            <numerusform>%n sites, more than the %1 that are kept</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it holds %n site(s), and at most %1 own sites are kept</source>
        <translation>
            <numerusform>it holds %n site, and at most %1 own sites are kept</numerusform>
            <numerusform>it holds %n sites, and at most %1 own sites are kept</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastKit::OwnSitesStore</name>
    <message numerus="yes">
        <source>You have %n site(s), as many as can be kept. Remove one before adding another.</source>
        <translation>
            <numerusform>You have %n site, as many as can be kept. Remove one before adding another.</numerusform>
            <numerusform>You have %n sites, as many as can be kept. Remove one before adding another.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NightcastMonitor::OwnSitesWindow</name>
    <message numerus="yes">
        <source>%n site(s) imported.</source>
        <translation>
            <numerusform>%n site imported.</numerusform>
            <numerusform>%n sites imported.</numerusform>
        </translation>
    </message>
</context>
</TS>
