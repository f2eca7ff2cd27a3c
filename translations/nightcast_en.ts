<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
