<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>BestTimesStore</name>
    <message>
        <source>The best times file &quot;%1&quot; could not be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>Soubor nejlepších časů „%1“ nelze přečíst, proto byl uschován jako „%2“ a nejlepší časy začínají znovu.</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why best times were not written when the environment names no home folder.</extracomment>
        <translation>chybí domovská složka (proměnná HOME není nastavena)</translation>
    </message>
    <message>
        <source>The games won since the last save could not be written to the best times file &quot;%1&quot; and are lost.</source>
        <extracomment>Told as the game closes, when the file could not be read or comes from a newer version of the game. %1 is the best times file.</extracomment>
        <translation>Hry vyhrané od posledního uložení nelze zapsat do souboru nejlepších časů „%1“ a jsou ztraceny.</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. The games won since the last save are lost.</source>
        <extracomment>Told as the game closes. %1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>Nejlepší časy nelze zapsat do „%1“: %2. Hry vyhrané od posledního uložení jsou ztraceny.</translation>
    </message>
    <message>
        <source>it comes from a newer version of the game</source>
        <extracomment>Why the best times were not cleared: the file was written by a later version.</extracomment>
        <translation>pochází z novější verze hry</translation>
    </message>
    <message>
        <source>The best times were not cleared: &quot;%1&quot; could not be written: %2. Every won game is still kept.</source>
        <extracomment>Told when Clear was chosen but the file could not be changed; %1 is the best times file, %2 the reason, such as &quot;another running copy of the game is writing to it&quot;.</extracomment>
        <translation>Nejlepší časy nebyly smazány: do „%1“ nelze zapisovat: %2. Všechny vyhrané hry zůstávají uchovány.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; is too large to be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>Soubor nejlepších časů „%1“ je příliš velký na to, aby se dal přečíst, proto byl uschován jako „%2“ a nejlepší časy začínají znovu.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; could not be read: %2. It is left as it is. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>Soubor nejlepších časů „%1“ nelze přečíst: %2. Zůstává, jak je. Hry, které odteď vyhraješ, se uchovají jen do té doby, než hru zavřeš.</translation>
    </message>
    <message>
        <source>Some games in the best times file &quot;%1&quot; are impossible and were left out; a copy of the file as it was is kept as &quot;%2&quot;.</source>
        <extracomment>%1 is the best times file, %2 the copy of it as it was.</extracomment>
        <translation>Některé hry v souboru nejlepších časů „%1“ jsou nemožné, a proto byly vynechány; kopie souboru v původní podobě je uschována jako „%2“.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; comes from a newer version of the game: it is shown but not changed. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file.</extracomment>
        <translation>Soubor nejlepších časů „%1“ pochází z novější verze hry: zobrazuje se, ale nemění. Hry, které odteď vyhraješ, se uchovají jen do té doby, než hru zavřeš.</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>Nejlepší časy nelze zapsat do „%1“: %2. Hry, které odteď vyhraješ, se uchovají jen do té doby, než hru zavřeš.</translation>
    </message>
</context>
<context>
    <name>CardPicture</name>
    <message>
        <source>damaged or incomplete picture</source>
        <extracomment>Why a card picture cannot be shown: its data is damaged or cut short.</extracomment>
        <translation>poškozený nebo neúplný obrázek</translation>
    </message>
    <message>
        <source>not a picture</source>
        <extracomment>Why a card picture cannot be shown: the file holds no picture format the game reads.</extracomment>
        <translation>nejde o obrázek</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <extracomment>Why a card picture cannot be shown: its file holds nothing.</extracomment>
        <translation>soubor je prázdný</translation>
    </message>
    <message>
        <source>Cannot load the card picture &quot;%1&quot;: %2.</source>
        <extracomment>The message before the game ends; %1 is the file&apos;s path, %2 the cause.</extracomment>
        <translation>Obrázek karty „%1“ nelze načíst: %2.</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>soubor nenalezen</translation>
    </message>
</context>
<context>
    <name>CarefulFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file of the player&apos;s was not read: something else (a pipe, a device) is in its place.</extracomment>
        <translation>není to běžný soubor</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why a file was not written when the system gave no reason.</extracomment>
        <translation>systém odmítl soubor zapsat</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why a file was not written: another running copy of the game was writing it.</extracomment>
        <translation>do něj právě zapisuje jiná spuštěná kopie hry</translation>
    </message>
</context>
<context>
    <name>GameNews</name>
    <message>
        <source>%1, pair found.</source>
        <extracomment>A screen reader&apos;s news when the second card matches the first; %1 is the face.</extracomment>
        <translation>%1, pár nalezen.</translation>
    </message>
    <message>
        <source>Face down.</source>
        <extracomment>A screen reader&apos;s news when the player turns the first card of a turn back.</extracomment>
        <translation>Lícem dolů.</translation>
    </message>
    <message>
        <source>No match. Cards turned back.</source>
        <extracomment>A screen reader&apos;s news when two different cards have turned face down again.</extracomment>
        <translation>Nejsou pár. Karty jsou opět lícem dolů.</translation>
    </message>
    <message>
        <source>New game.</source>
        <extracomment>A screen reader&apos;s news when a new game is dealt, before the greeting.</extracomment>
        <translation>Nová hra.</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Welcome to %1!</source>
        <extracomment>The main window&apos;s caption; %1 is the game&apos;s name, Pairlume.</extracomment>
        <translation>Vítej ve hře %1!</translation>
    </message>
    <message>
        <source>Hello, %1.  Try to find matching cards.</source>
        <extracomment>The message line at every new game; %1 is the player&apos;s name, shown as typed. The English text has two spaces after the full stop.</extracomment>
        <translation>Ahoj, %1. Najdi stejné karty.</translation>
    </message>
    <message>
        <source>Great job, %1  Have a nice day.</source>
        <extracomment>The message line when the game is won; %1 is the player&apos;s name, shown as typed. The English text has no full stop after the name and two spaces before &quot;Have&quot;.</extracomment>
        <translation>Výborně, %1! Hezký den.</translation>
    </message>
    <message numerus="yes">
        <source>Elapsed time: %n seconds.</source>
        <extracomment>The clock line, once a second: %n is the number of seconds, 1 to 32767. The English text keeps the plural also for one second.</extracomment>
        <translation>
            <numerusform>Čas: %n sekunda.</numerusform>
            <numerusform>Čas: %n sekundy.</numerusform>
            <numerusform>Čas: %n sekund.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Clear</source>
        <extracomment>Button of the question before the best times are cleared: deletes them all. A verb; &amp; marks the access key.</extracomment>
        <translation>&amp;Vymazat</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button that closes a message of the game once it is read.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of a question of the game: leaves everything as it was.</extracomment>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>PlayerNameStore</name>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why the name was not stored when the environment names no home folder.</extracomment>
        <translation>chybí domovská složka (proměnná HOME není nastavena)</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <extracomment>Why the player&apos;s name was not stored; %1 is the settings file&apos;s path, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>Nelze zapsat „%1“: %2.</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why the player&apos;s name was not stored: another running copy of the game (perhaps on another computer sharing the home folder) held the settings file&apos;s lock.</extracomment>
        <translation>do něj právě zapisuje jiná spuštěná kopie hry</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why the name was not stored when the system gave no reason.</extracomment>
        <translation>systém odmítl soubor zapsat</translation>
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
    <name>RecordTexts</name>
    <message>
        <source>%1 seconds</source>
        <extracomment>A time as a screen reader says it, %1 being seconds with one decimal: &quot;23.4 seconds&quot;. The number always has a decimal part.</extracomment>
        <translation>%1 sekundy</translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1 (was %2), %n moves</source>
        <extracomment>Shown under the cards after a win that beats the player&apos;s own best time, until the next deal: %1 the new time (&quot;23.4 s&quot;, or with more decimals when the two times differ by less than a tenth), %2 the old one, %n the moves of this game.</extracomment>
        <translation>
            <numerusform>Nový nejlepší čas: %1 (dříve %2), %n tah</numerusform>
            <numerusform>Nový nejlepší čas: %1 (dříve %2), %n tahy</numerusform>
            <numerusform>Nový nejlepší čas: %1 (dříve %2), %n tahů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1, %n moves</source>
        <extracomment>Shown under the cards after the player&apos;s first win, until the next deal: %1 the time (&quot;23.4 s&quot;), %n the moves of this game.</extracomment>
        <translation>
            <numerusform>Nový nejlepší čas: %1, %n tah</numerusform>
            <numerusform>Nový nejlepší čas: %1, %n tahy</numerusform>
            <numerusform>Nový nejlepší čas: %1, %n tahů</numerusform>
        </translation>
    </message>
    <message>
        <source>1st</source>
        <extracomment>A place in the top ten, as a screen reader reads a row: first.</extracomment>
        <translation>1.</translation>
    </message>
    <message>
        <source>2nd</source>
        <extracomment>A place in the top ten: second.</extracomment>
        <translation>2.</translation>
    </message>
    <message>
        <source>3rd</source>
        <extracomment>A place in the top ten: third.</extracomment>
        <translation>3.</translation>
    </message>
    <message>
        <source>4th</source>
        <extracomment>A place in the top ten: fourth.</extracomment>
        <translation>4.</translation>
    </message>
    <message>
        <source>5th</source>
        <extracomment>A place in the top ten: fifth.</extracomment>
        <translation>5.</translation>
    </message>
    <message>
        <source>6th</source>
        <extracomment>A place in the top ten: sixth.</extracomment>
        <translation>6.</translation>
    </message>
    <message>
        <source>7th</source>
        <extracomment>A place in the top ten: seventh.</extracomment>
        <translation>7.</translation>
    </message>
    <message>
        <source>8th</source>
        <extracomment>A place in the top ten: eighth.</extracomment>
        <translation>8.</translation>
    </message>
    <message>
        <source>9th</source>
        <extracomment>A place in the top ten: ninth.</extracomment>
        <translation>9.</translation>
    </message>
    <message>
        <source>10th</source>
        <extracomment>A place in the top ten: tenth.</extracomment>
        <translation>10.</translation>
    </message>
    <message>
        <source>%1&#xa0;s</source>
        <extracomment>A time in the best times, %1 being seconds with one decimal: &quot;23.4 s&quot;. The space is a no-break space, so that the number and its unit never part at the end of a line.</extracomment>
        <translation>%1&#xa0;s</translation>
    </message>
    <message numerus="yes">
        <source>Top ten, rank %1: %2, %n moves</source>
        <extracomment>Shown under the cards after a win that enters the top ten without beating the player&apos;s own best: %1 its rank (1 to 10), %2 the time (&quot;23.4 s&quot;), %n the moves.</extracomment>
        <translation>
            <numerusform>Mezi deseti nejlepšími, %1. místo: %2, %n tah</numerusform>
            <numerusform>Mezi deseti nejlepšími, %1. místo: %2, %n tahy</numerusform>
            <numerusform>Mezi deseti nejlepšími, %1. místo: %2, %n tahů</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pairlume::ButtonGrid</name>
    <message>
        <source>%1, row %2, column %3</source>
        <extracomment>Told by screen readers after a card&apos;s name: where it lies on the board.</extracomment>
        <translation>%1, řada %2, sloupec %3</translation>
    </message>
</context>
<context>
    <name>pairlume::ProgressPlot</name>
    <message>
        <source>Your progress is drawn here from your second win.</source>
        <extracomment>Shown and read in place of the plot of the player&apos;s times before the second win.</extracomment>
        <translation>Tvůj pokrok se zde vykreslí od tvé druhé výhry.</translation>
    </message>
    <message numerus="yes">
        <source>Your last %n wins: fastest %1, slowest %2</source>
        <extracomment>The start of what the plot shows, in words: %n the wins drawn, %1 the fastest time (&quot;18.4 s&quot;), %2 the slowest.</extracomment>
        <translation>
            <numerusform>Tvoje poslední výhra: nejrychlejší %1, nejpomalejší %2</numerusform>
            <numerusform>Tvoje poslední %n výhry: nejrychlejší %1, nejpomalejší %2</numerusform>
            <numerusform>Tvých posledních %n výher: nejrychlejší %1, nejpomalejší %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the average of the last ten is %1</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean time of the last ten wins (&quot;22.1 s&quot;).</extracomment>
        <translation>průměr posledních deseti je %1</translation>
    </message>
    <message numerus="yes">
        <source>the average of the last %n is %1</source>
        <extracomment>Part of the plot&apos;s sentence for a player with fewer than ten wins: %n the wins, %1 their mean time (&quot;22.1 s&quot;).</extracomment>
        <translation>
            <numerusform>průměr poslední je %1</numerusform>
            <numerusform>průměr posledních %n je %1</numerusform>
            <numerusform>průměr posledních %n je %1</numerusform>
        </translation>
    </message>
    <message>
        <source>the same as the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: the last ten wins took as long as the ten before.</extracomment>
        <translation>stejně jako deset předchozích</translation>
    </message>
    <message>
        <source>%1 faster than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much faster the last ten wins were on average than the ten before them (&quot;3.0 s&quot;).</extracomment>
        <translation>o %1 rychleji než deset předchozích</translation>
    </message>
    <message>
        <source>%1 slower than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much slower the last ten wins were on average.</extracomment>
        <translation>o %1 pomaleji než deset předchozích</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins two parts of the plot&apos;s sentence with a comma.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>Joins the parts of the plot&apos;s sentence with a semicolon.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 slips a game</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, with one decimal (&quot;0.8&quot;). A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, not a mistake of skill.</extracomment>
        <translation>%1 zaváhání na hru</translation>
    </message>
    <message>
        <source>%1 slips a game, as in the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, as many as in the ten before.</extracomment>
        <translation>%1 zaváhání na hru, stejně jako předtím</translation>
    </message>
    <message>
        <source>%1 slips a game, down from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was more (&quot;0.8 slips a game, down from 1.5&quot;).</extracomment>
        <translation>%1 zaváhání na hru, méně než předtím (%2)</translation>
    </message>
    <message>
        <source>%1 slips a game, up from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was fewer.</extracomment>
        <translation>%1 zaváhání na hru, více než předtím (%2)</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the plot&apos;s sentence with a full stop.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>A plot: each win&apos;s time is a point, the average of the last ten wins is a line.</source>
        <extracomment>What a screen reader adds about the plot of the player&apos;s times: how it is drawn.</extracomment>
        <translation>Graf: čas každé výhry je bod, průměr posledních deseti výher je čára.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <extracomment>Above the numbers of the plot&apos;s upright axis: they are seconds.</extracomment>
        <translation>Sekundy</translation>
    </message>
    <message>
        <source>Time of a win</source>
        <extracomment>The legend of the plot&apos;s points: each is the time of one win.</extracomment>
        <translation>Čas výhry</translation>
    </message>
    <message>
        <source>Average of the last ten</source>
        <extracomment>The legend of the plot&apos;s line: the mean time of the ten wins up to each point.</extracomment>
        <translation>Průměr posledních deseti</translation>
    </message>
    <message>
        <source>Wins</source>
        <extracomment>Under the numbers of the plot&apos;s level axis: each is a win, counted from the first kept.</extracomment>
        <translation>Výhry</translation>
    </message>
</context>
<context>
    <name>pairlume::frmBestTimes</name>
    <message>
        <source>Best Times</source>
        <extracomment>The Best Times window&apos;s caption.</extracomment>
        <translation>Nejlepší časy</translation>
    </message>
    <message>
        <source>Rank</source>
        <extracomment>Column of the best times: the place, 1 to 10.</extracomment>
        <translation>Pořadí</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Column of the best times: the time from the first card to the sixth pair.</extracomment>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Moves</source>
        <extracomment>Column of the best times: the turns of two cards the game took.</extracomment>
        <translation>Tahy</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>Column of the best times: the player&apos;s name.</extracomment>
        <translation>Hráč</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>Column of the best times: the day the game was won.</extracomment>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Top ten</source>
        <extracomment>What a screen reader calls the table of best times.</extracomment>
        <translation>Nejlepších deset</translation>
    </message>
    <message>
        <source>No best times yet: win a game to set one.</source>
        <extracomment>Shown in the Best Times window before any game was won.</extracomment>
        <translation>Zatím žádné nejlepší časy: vyhraj hru a nějaký vytvoř.</translation>
    </message>
    <message>
        <source>Clear...</source>
        <extracomment>Button of the Best Times window: asks, then forgets every won game.</extracomment>
        <translation>Vymazat...</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the Best Times window: closes it.</extracomment>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <extracomment>The place of the game just won, in the Rank column: %1 is the place, 1 to 10.</extracomment>
        <translation>%1 (nový)</translation>
    </message>
    <message>
        <source>%1, new</source>
        <extracomment>Added to the place of the game just won, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1, nový</translation>
    </message>
    <message>
        <source>Best time: %1</source>
        <extracomment>The player&apos;s best time; %1 is a time (&quot;23.4 s&quot;) or a dash.</extracomment>
        <translation>Nejlepší čas: %1</translation>
    </message>
    <message>
        <source>Average of the last ten wins: %1</source>
        <extracomment>The mean time of the player&apos;s last ten won games; %1 is a time or a dash.</extracomment>
        <translation>Průměr posledních deseti výher: %1</translation>
    </message>
    <message>
        <source>Games won: %1</source>
        <extracomment>How many games the player has won; %1 is the number.</extracomment>
        <translation>Vyhrané hry: %1</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the words of one cell of the best times as a screen reader reads a row, cell by cell: &quot;3rd.&quot; &quot;18.9 seconds.&quot; &quot;7 moves.&quot; &quot;Tav.&quot; &quot;Tuesday, 21 April 2026.&quot;</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1, your latest win</source>
        <extracomment>Added to the place of the named player&apos;s most recent win, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1, tvoje poslední výhra</translation>
    </message>
    <message numerus="yes">
        <source>%n moves</source>
        <extracomment>The moves of a game as a screen reader reads them in a row of the best times.</extracomment>
        <translation>
            <numerusform>%n tah</numerusform>
            <numerusform>%n tahy</numerusform>
            <numerusform>%n tahů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Average of your last %n wins: %1</source>
        <extracomment>The mean time of the player&apos;s wins while there are fewer than ten; %n is how many, %1 the time (&quot;23.4 s&quot;).</extracomment>
        <translation>
            <numerusform>Průměr tvé poslední výhry: %1</numerusform>
            <numerusform>Průměr tvých posledních %n výher: %1</numerusform>
            <numerusform>Průměr tvých posledních %n výher: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>What a screen reader says in place of a time the player has not set yet.</extracomment>
        <translation>žádný</translation>
    </message>
    <message>
        <source>Time of your only win: %1</source>
        <extracomment>In place of the mean time while the player has won once; %1 is the time (&quot;23.4 s&quot;).</extracomment>
        <translation>Čas tvé jediné výhry: %1</translation>
    </message>
    <message>
        <source>Slips</source>
        <extracomment>Column of the best times: the slips of each game. A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, as in the plot&apos;s sentence.</extracomment>
        <translation>Zaváhání</translation>
    </message>
    <message>
        <source>Slips not counted</source>
        <extracomment>In place of the slips of a game won before the game counted them, as a screen reader reads a row of the best times.</extracomment>
        <translation>Zaváhání nezapočítána</translation>
    </message>
    <message>
        <source>1 slip</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times, when there was one.</extracomment>
        <translation>1 zaváhání</translation>
    </message>
    <message numerus="yes">
        <source>%n slips</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times (none, or more than one).</extracomment>
        <translation>
            <numerusform>%n zaváhání</numerusform>
            <numerusform>%n zaváhání</numerusform>
            <numerusform>%n zaváhání</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips: none counted yet</source>
        <extracomment>In place of the mean slips when no win of the player&apos;s last ten had its slips counted (no win yet, or wins from before the game counted them).</extracomment>
        <translation>Zaváhání: zatím nezapočítána</translation>
    </message>
    <message>
        <source>Slips in your last counted win: %1</source>
        <extracomment>The slips of the only one of the player&apos;s last wins whose slips were counted; %1 is how many (&quot;1&quot;).</extracomment>
        <translation>Zaváhání v tvé poslední započítané výhře: %1</translation>
    </message>
    <message numerus="yes">
        <source>Slips in your last %n counted wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last wins whose slips were counted, fewer than ten; %n is how many, %1 the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>
            <numerusform>Průměr zaváhání v tvé poslední započítané výhře: %1</numerusform>
            <numerusform>Průměr zaváhání v tvých posledních %n započítaných výhrách: %1</numerusform>
            <numerusform>Průměr zaváhání v tvých posledních %n započítaných výhrách: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips in the last ten wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last ten wins; %1 is the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>Průměr zaváhání v posledních deseti výhrách: %1</translation>
    </message>
    <message>
        <source>Games of %1:</source>
        <extracomment>Heading of the current player&apos;s figures below the table; %1 is the name in Options.</extracomment>
        <translation>Hry hráče %1:</translation>
    </message>
    <message>
        <source>Clear all best times? The won games of every player will be deleted.</source>
        <extracomment>Asked before the best times are cleared; the player answers Clear or Cancel.</extracomment>
        <translation>Vymazat všechny nejlepší časy? Vyhrané hry všech hráčů budou smazány.</translation>
    </message>
</context>
<context>
    <name>pairlume::frmMain</name>
    <message>
        <source>Cards</source>
        <extracomment>What a screen reader calls the board, which holds the focus while the won game dances.</extracomment>
        <translation>Karty</translation>
    </message>
    <message>
        <source>Sun</source>
        <extracomment>A card face, as a screen reader names it: the sun.</extracomment>
        <translation>Slunce</translation>
    </message>
    <message>
        <source>Leaf</source>
        <extracomment>A card face: a leaf.</extracomment>
        <translation>List</translation>
    </message>
    <message>
        <source>Drop</source>
        <extracomment>A card face: a drop of water.</extracomment>
        <translation>Kapka</translation>
    </message>
    <message>
        <source>Heart</source>
        <extracomment>A card face: a heart.</extracomment>
        <translation>Srdce</translation>
    </message>
    <message>
        <source>Star</source>
        <extracomment>A card face: a star.</extracomment>
        <translation>Hvězda</translation>
    </message>
    <message>
        <source>Moon</source>
        <extracomment>A card face: the moon.</extracomment>
        <translation>Měsíc</translation>
    </message>
    <message>
        <source>face down</source>
        <extracomment>What a screen reader says of a card that shows its back.</extracomment>
        <translation>lícem dolů</translation>
    </message>
    <message>
        <source>Card %1</source>
        <extracomment>A card&apos;s name for screen readers; %1 is its number, 1 to 12, row by row.</extracomment>
        <translation>Karta %1</translation>
    </message>
    <message>
        <source>Message</source>
        <extracomment>What a screen reader says the status lines are: the message line and the clock line.</extracomment>
        <translation>Zpráva</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Uplynulý čas</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>Konec</translation>
    </message>
    <message>
        <source>New Game</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>Nová hra</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu; &amp; marks the access key.</extracomment>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <extracomment>Menu entry; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>&amp;Nová hra</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <extracomment>Menu entry that opens the options dialog; &amp; marks the access key.</extracomment>
        <translation>&amp;Předvolby...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>Menu entry that ends the game; &amp; marks the access key.</extracomment>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>%1, found</source>
        <extracomment>A found card&apos;s description for screen readers; %1 is its face.</extracomment>
        <translation>%1, nalezený pár</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>What a screen reader says the line under the message is: the note of a new best time.</extracomment>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Best &amp;Times...</source>
        <extracomment>Menu entry that opens the Best Times window; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>Nejlepší &amp;časy...</translation>
    </message>
    <message>
        <source>Best Times</source>
        <extracomment>The caption of the message that tells what became of the best times file.</extracomment>
        <translation>Nejlepší časy</translation>
    </message>
    <message>
        <source>P&amp;ause</source>
        <extracomment>Menu entry, checked while the game is paused; &amp; marks the access key, which must differ from the other entries&apos; keys (Preferences already takes P in English).</extracomment>
        <translation>P&amp;ozastavit</translation>
    </message>
    <message>
        <source>&amp;Sounds</source>
        <extracomment>Menu entry, checked while the game plays its sounds; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>&amp;Zvuky</translation>
    </message>
    <message>
        <source>Paused: press P or click a card to go on.</source>
        <extracomment>The line under the message while the game is paused. P is the key itself, the same in every language.</extracomment>
        <translation>Pozastaveno: pokračuj stisknutím P nebo kliknutím na kartu.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <extracomment>What a screen reader says when the game is paused.</extracomment>
        <translation>Pozastaveno.</translation>
    </message>
    <message>
        <source>Resumed.</source>
        <extracomment>What a screen reader says when the game goes on after a pause.</extracomment>
        <translation>Pokračuje se.</translation>
    </message>
</context>
<context>
    <name>pairlume::frmOptions</name>
    <message>
        <source>Your name could not be saved.</source>
        <extracomment>Shown when the name could not be stored; the reason follows on the next lines.</extracomment>
        <translation>Jméno se nepodařilo uložit.</translation>
    </message>
    <message>
        <source>%1 Version %2.  Find the six pairs of matching cards in as few seconds as you can.

%1 is free software, released under the MIT License.</source>
        <extracomment>The About text; %1 is the game&apos;s name, Pairlume, %2 its major version number. The label is 329 pixels wide and wraps at word boundaries; the text must fit in four lines of an 8.25 pt font, the empty line included.</extracomment>
        <translation>%1 verze %2. Najdi šest párů stejných karet co nejrychleji.

%1 je svobodný software pod licencí MIT.</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>The options dialog&apos;s caption.</extracomment>
        <translation>Předvolby</translation>
    </message>
    <message>
        <source>Player Name</source>
        <extracomment>Frame around the choice of the player&apos;s name.</extracomment>
        <translation>Jméno hráče</translation>
    </message>
    <message>
        <source>Other</source>
        <extracomment>The option for a name of the player&apos;s own, typed into the text box below it.</extracomment>
        <translation>Jiné</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Frame around the version and licence text.</extracomment>
        <translation>O hře</translation>
    </message>
    <message>
        <source>Quillop Software</source>
        <extracomment>The link to the maker&apos;s web page: the maker&apos;s name, usually left as it is.</extracomment>
        <translation>Quillop Software</translation>
    </message>
    <message>
        <source>Quillop Software web page</source>
        <extracomment>What a screen reader says of the link to the maker&apos;s web page.</extracomment>
        <translation>Webové stránky Quillop Software</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button: store the name and close the dialog. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: close the dialog without storing anything. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: store the name and keep the dialog open. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>Použít</translation>
    </message>
    <message>
        <source>Other selected</source>
        <extracomment>Read by screen readers with the &quot;Other&quot; name box when the &quot;Other&quot; option is selected.</extracomment>
        <translation>Vybráno „Jiné“</translation>
    </message>
    <message>
        <source>Custom player name</source>
        <extracomment>What a screen reader says of the text box for a name of the player&apos;s own.</extracomment>
        <translation>Vlastní jméno hráče</translation>
    </message>
</context>
</TS>
