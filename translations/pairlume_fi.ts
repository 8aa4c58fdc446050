<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>CardPicture</name>
    <message>
        <source>Cannot load the card picture &quot;%1&quot;: %2.</source>
        <extracomment>The message before the game ends; %1 is the file&apos;s path, %2 the cause.</extracomment>
        <translation>Korttikuvaa ”%1” ei voi ladata: %2.</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>tiedostoa ei löydy</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <extracomment>Why a card picture cannot be shown: its file holds nothing.</extracomment>
        <translation>tiedosto on tyhjä</translation>
    </message>
    <message>
        <source>not a picture</source>
        <extracomment>Why a card picture cannot be shown: the file holds no picture format the game reads.</extracomment>
        <translation>ei ole kuva</translation>
    </message>
    <message>
        <source>damaged or incomplete picture</source>
        <extracomment>Why a card picture cannot be shown: its data is damaged or cut short.</extracomment>
        <translation>vaurioitunut tai vajaa kuva</translation>
    </message>
</context>
<context>
    <name>GameNews</name>
    <message>
        <source>%1, pair found.</source>
        <extracomment>A screen reader&apos;s news when the second card matches the first; %1 is the face.</extracomment>
        <translation>%1, pari löytyi.</translation>
    </message>
    <message>
        <source>Face down.</source>
        <extracomment>A screen reader&apos;s news when the player turns the first card of a turn back.</extracomment>
        <translation>Kuvapuoli alaspäin.</translation>
    </message>
    <message>
        <source>No match. Cards turned back.</source>
        <extracomment>A screen reader&apos;s news when two different cards have turned face down again.</extracomment>
        <translation>Ei paria. Kortit käännettiin takaisin.</translation>
    </message>
    <message>
        <source>New game.</source>
        <extracomment>A screen reader&apos;s news when a new game is dealt, before the greeting.</extracomment>
        <translation>Uusi peli.</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Welcome to %1!</source>
        <extracomment>The main window&apos;s caption; %1 is the game&apos;s name, Pairlume.</extracomment>
        <translation>Tervetuloa peliin %1!</translation>
    </message>
    <message>
        <source>Hello, %1.  Try to find matching cards.</source>
        <extracomment>The message line at every new game; %1 is the player&apos;s name, shown as typed. The English text has two spaces after the full stop.</extracomment>
        <translation>Hei, %1. Etsi samanlaiset kortit.</translation>
    </message>
    <message>
        <source>Great job, %1  Have a nice day.</source>
        <extracomment>The message line when the game is won; %1 is the player&apos;s name, shown as typed. The English text has no full stop after the name and two spaces before &quot;Have&quot;.</extracomment>
        <translation>Hienoa, %1! Hyvää päivänjatkoa.</translation>
    </message>
    <message numerus="yes">
        <source>Elapsed time: %n seconds.</source>
        <extracomment>The clock line, once a second: %n is the number of seconds, 1 to 32767. The English text keeps the plural also for one second.</extracomment>
        <translation>
            <numerusform>Aikaa kulunut: %n sekunti.</numerusform>
            <numerusform>Aikaa kulunut: %n sekuntia.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerNameStore</name>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <extracomment>Why the player&apos;s name was not stored; %1 is the settings file&apos;s path, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>Tiedostoon ”%1” ei voitu kirjoittaa: %2.</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why the name was not stored when the environment names no home folder.</extracomment>
        <translation>kotikansiota ei ole (HOME-muuttujaa ei ole asetettu)</translation>
    </message>
    <message>
        <source>the system refused the write</source>
        <extracomment>Why the name was not stored when the system gave no reason.</extracomment>
        <translation>järjestelmä esti kirjoittamisen</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Not shown: &quot;RTL&quot; for a language written from right to left (Arabic, Hebrew), else &quot;LTR&quot;.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>pairlume::ButtonGrid</name>
    <message>
        <source>%1, row %2, column %3</source>
        <extracomment>Told by screen readers after a card&apos;s name: where it lies on the board.</extracomment>
        <translation>%1, rivi %2, sarake %3</translation>
    </message>
</context>
<context>
    <name>pairlume::frmMain</name>
    <message>
        <source>Sun</source>
        <extracomment>A card face, as a screen reader names it: the sun.</extracomment>
        <translation>Aurinko</translation>
    </message>
    <message>
        <source>Leaf</source>
        <extracomment>A card face: a leaf.</extracomment>
        <translation>Lehti</translation>
    </message>
    <message>
        <source>Drop</source>
        <extracomment>A card face: a drop of water.</extracomment>
        <translation>Pisara</translation>
    </message>
    <message>
        <source>Heart</source>
        <extracomment>A card face: a heart.</extracomment>
        <translation>Sydän</translation>
    </message>
    <message>
        <source>Star</source>
        <extracomment>A card face: a star.</extracomment>
        <translation>Tähti</translation>
    </message>
    <message>
        <source>Moon</source>
        <extracomment>A card face: the moon.</extracomment>
        <translation>Kuu</translation>
    </message>
    <message>
        <source>face down</source>
        <extracomment>What a screen reader says of a card that shows its back.</extracomment>
        <translation>kuvapuoli alaspäin</translation>
    </message>
    <message>
        <source>Cards</source>
        <extracomment>What a screen reader calls the board, which holds the focus while the won game dances.</extracomment>
        <translation>Kortit</translation>
    </message>
    <message>
        <source>Card %1</source>
        <extracomment>A card&apos;s name for screen readers; %1 is its number, 1 to 12, row by row.</extracomment>
        <translation>Kortti %1</translation>
    </message>
    <message>
        <source>Message</source>
        <extracomment>What a screen reader says the status lines are: the message line and the clock line.</extracomment>
        <translation>Viesti</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Kulunut aika</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>New Game</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>Uusi peli</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu; &amp; marks the access key.</extracomment>
        <translation>&amp;Tiedosto</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <extracomment>Menu entry; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>&amp;Uusi peli</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <extracomment>Menu entry that opens the options dialog; &amp; marks the access key.</extracomment>
        <translation>&amp;Asetukset...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>Menu entry that ends the game; &amp; marks the access key.</extracomment>
        <translation>&amp;Lopeta</translation>
    </message>
    <message>
        <source>%1, found</source>
        <extracomment>A found card&apos;s description for screen readers; %1 is its face.</extracomment>
        <translation>%1, löydetty</translation>
    </message>
</context>
<context>
    <name>pairlume::frmOptions</name>
    <message>
        <source>%1 Version %2.  Find the six pairs of matching cards in as few seconds as you can.

%1 is free software, released under the MIT License.</source>
        <extracomment>The About text; %1 is the game&apos;s name, Pairlume, %2 its major version number. The label is 329 pixels wide and wraps at word boundaries; the text must fit in four lines of an 8.25 pt font, the empty line included.</extracomment>
        <translation>%1 versio %2. Etsi kuusi samanlaisten korttien paria mahdollisimman harvassa sekunnissa.

%1 on vapaa ohjelmisto, joka on julkaistu MIT-lisenssillä.</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>The options dialog&apos;s caption.</extracomment>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Player Name</source>
        <extracomment>Frame around the choice of the player&apos;s name.</extracomment>
        <translation>Pelaajan nimi</translation>
    </message>
    <message>
        <source>Other</source>
        <extracomment>The option for a name of the player&apos;s own, typed into the text box below it.</extracomment>
        <translation>Muu nimi</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Frame around the version and licence text.</extracomment>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>Quillop Software</source>
        <extracomment>The link to the maker&apos;s web page: the maker&apos;s name, usually left as it is.</extracomment>
        <translation>Quillop Software</translation>
    </message>
    <message>
        <source>Quillop Software web page</source>
        <extracomment>What a screen reader says of the link to the maker&apos;s web page.</extracomment>
        <translation>Quillop Softwaren verkkosivu</translation>
    </message>
    <message>
        <source>Other player name</source>
        <extracomment>What a screen reader says of the text box for a name of the player&apos;s own.</extracomment>
        <translation>Pelaajan muu nimi</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button: store the name and close the dialog. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: close the dialog without storing anything. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: store the name and keep the dialog open. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>Käytä</translation>
    </message>
    <message>
        <source>Other selected</source>
        <extracomment>Read by screen readers with the &quot;Other&quot; name box when the &quot;Other&quot; option is selected.</extracomment>
        <translation>”Muu nimi” valittu</translation>
    </message>
    <message>
        <source>Your name could not be saved.</source>
        <extracomment>Shown when the name could not be stored; the reason follows on the next lines.</extracomment>
        <translation>Nimeäsi ei voitu tallentaa.</translation>
    </message>
</context>
</TS>
