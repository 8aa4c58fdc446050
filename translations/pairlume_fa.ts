<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>BestTimesStore</name>
    <message>
        <source>The best times file &quot;%1&quot; could not be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>پروندهٔ بهترین زمان‌ها «%1» خوانده نشد، پس با نام «%2» نگه داشته شد و بهترین زمان‌ها از نو شروع می‌شوند.</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why best times were not written when the environment names no home folder.</extracomment>
        <translation>پوشهٔ خانه وجود ندارد (HOME تنظیم نشده است)</translation>
    </message>
    <message>
        <source>The games won since the last save could not be written to the best times file &quot;%1&quot; and are lost.</source>
        <extracomment>Told as the game closes, when the file could not be read or comes from a newer version of the game. %1 is the best times file.</extracomment>
        <translation>بازی‌هایی که از آخرین ذخیره به بعد برده‌اید در فایل بهترین زمان‌ها «%1» نوشته نشد و از دست رفت.</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. The games won since the last save are lost.</source>
        <extracomment>Told as the game closes. %1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>بهترین زمان‌ها در «%1» نوشته نشد: %2. بازی‌هایی که از آخرین ذخیره به بعد برده‌اید از دست رفت.</translation>
    </message>
    <message>
        <source>it comes from a newer version of the game</source>
        <extracomment>Why the best times were not cleared: the file was written by a later version.</extracomment>
        <translation>از نسخهٔ جدیدتری از بازی است</translation>
    </message>
    <message>
        <source>The best times were not cleared: &quot;%1&quot; could not be written: %2. Every won game is still kept.</source>
        <extracomment>Told when Clear was chosen but the file could not be changed; %1 is the best times file, %2 the reason, such as &quot;another running copy of the game is writing to it&quot;.</extracomment>
        <translation>بهترین زمان‌ها پاک نشد: «%1» نوشته نشد: %2. همهٔ بُردها همچنان نگه داشته شده‌اند.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; is too large to be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>پروندهٔ بهترین زمان‌ها «%1» بزرگ‌تر از آن است که خوانده شود، پس با نام «%2» نگه داشته شد و بهترین زمان‌ها از نو شروع می‌شوند.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; could not be read: %2. It is left as it is. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>پروندهٔ بهترین زمان‌ها «%1» خوانده نشد: %2. پرونده همان‌طور که هست می‌ماند. بازی‌هایی که از این پس می‌برید فقط تا وقتی بازی را ببندید نگه داشته می‌شوند.</translation>
    </message>
    <message>
        <source>Some games in the best times file &quot;%1&quot; are impossible and were left out; a copy of the file as it was is kept as &quot;%2&quot;.</source>
        <extracomment>%1 is the best times file, %2 the copy of it as it was.</extracomment>
        <translation>برخی بازی‌های پروندهٔ بهترین زمان‌ها «%1» ناممکن‌اند و کنار گذاشته شدند؛ رونوشتی از پرونده به شکل پیشین با نام «%2» نگه داشته شده است.</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; comes from a newer version of the game: it is shown but not changed. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file.</extracomment>
        <translation>پروندهٔ بهترین زمان‌ها «%1» از نسخهٔ تازه‌تری از بازی است: نشان داده می‌شود ولی تغییر نمی‌کند. بازی‌هایی که از این پس می‌برید فقط تا وقتی بازی را ببندید نگه داشته می‌شوند.</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>بهترین زمان‌ها در «%1» نوشته نشد: %2. بازی‌هایی که از این پس می‌برید فقط تا وقتی بازی را ببندید نگه داشته می‌شوند.</translation>
    </message>
</context>
<context>
    <name>CardPicture</name>
    <message>
        <source>Cannot load the card picture &quot;%1&quot;: %2.</source>
        <extracomment>The message before the game ends; %1 is the file&apos;s path, %2 the cause.</extracomment>
        <translation>تصویر کارت «%1» بار نشد: %2.</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>پرونده پیدا نشد</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <extracomment>Why a card picture cannot be shown: its file holds nothing.</extracomment>
        <translation>پرونده خالی است</translation>
    </message>
    <message>
        <source>not a picture</source>
        <extracomment>Why a card picture cannot be shown: the file holds no picture format the game reads.</extracomment>
        <translation>تصویر نیست</translation>
    </message>
    <message>
        <source>damaged or incomplete picture</source>
        <extracomment>Why a card picture cannot be shown: its data is damaged or cut short.</extracomment>
        <translation>تصویر آسیب‌دیده یا ناقص</translation>
    </message>
</context>
<context>
    <name>CarefulFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file of the player&apos;s was not read: something else (a pipe, a device) is in its place.</extracomment>
        <translation>یک پروندهٔ معمولی نیست</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why a file was not written when the system gave no reason.</extracomment>
        <translation>سیستم اجازهٔ نوشتن پرونده را نداد</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why a file was not written: another running copy of the game was writing it.</extracomment>
        <translation>اجرای دیگری از بازی در حال نوشتن در آن است</translation>
    </message>
</context>
<context>
    <name>GameNews</name>
    <message>
        <source>%1, pair found.</source>
        <extracomment>A screen reader&apos;s news when the second card matches the first; %1 is the face.</extracomment>
        <translation>%1، جفت پیدا شد.</translation>
    </message>
    <message>
        <source>Face down.</source>
        <extracomment>A screen reader&apos;s news when the player turns the first card of a turn back.</extracomment>
        <translation>به پشت برگشت.</translation>
    </message>
    <message>
        <source>No match. Cards turned back.</source>
        <extracomment>A screen reader&apos;s news when two different cards have turned face down again.</extracomment>
        <translation>جفت نشد. کارت‌ها برگشتند.</translation>
    </message>
    <message>
        <source>New game.</source>
        <extracomment>A screen reader&apos;s news when a new game is dealt, before the greeting.</extracomment>
        <translation>بازی جدید.</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Welcome to %1!</source>
        <extracomment>The main window&apos;s caption; %1 is the game&apos;s name, Pairlume.</extracomment>
        <translation>به %1 خوش آمدید!</translation>
    </message>
    <message>
        <source>Hello, %1.  Try to find matching cards.</source>
        <extracomment>The message line at every new game; %1 is the player&apos;s name, shown as typed. The English text has two spaces after the full stop.</extracomment>
        <translation>سلام، %1. کارت‌های یکسان را پیدا کنید.</translation>
    </message>
    <message>
        <source>Great job, %1  Have a nice day.</source>
        <extracomment>The message line when the game is won; %1 is the player&apos;s name, shown as typed. The English text has no full stop after the name and two spaces before &quot;Have&quot;.</extracomment>
        <translation>آفرین، %1! روز خوبی داشته باشید.</translation>
    </message>
    <message numerus="yes">
        <source>Elapsed time: %n seconds.</source>
        <extracomment>The clock line, once a second: %n is the number of seconds, 1 to 32767. The English text keeps the plural also for one second.</extracomment>
        <translation>
            <numerusform>زمان: %Ln ثانیه.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Clear</source>
        <extracomment>Button of the question before the best times are cleared: deletes them all. A verb; &amp; marks the access key.</extracomment>
        <translation>&amp;پاک کردن</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button that closes a message of the game once it is read.</extracomment>
        <translation>تأیید</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of a question of the game: leaves everything as it was.</extracomment>
        <translation>لغو</translation>
    </message>
</context>
<context>
    <name>PlayerNameStore</name>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <extracomment>Why the player&apos;s name was not stored; %1 is the settings file&apos;s path, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>نوشتن «%1» ممکن نشد: %2.</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why the name was not stored when the environment names no home folder.</extracomment>
        <translation>پوشهٔ خانه وجود ندارد (HOME تنظیم نشده است)</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why the player&apos;s name was not stored: another running copy of the game (perhaps on another computer sharing the home folder) held the settings file&apos;s lock.</extracomment>
        <translation>اجرای دیگری از بازی در حال نوشتن در آن است</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why the name was not stored when the system gave no reason.</extracomment>
        <translation>سیستم اجازهٔ نوشتن پرونده را نداد</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Not shown: &quot;RTL&quot; for a language written from right to left (Arabic, Hebrew), else &quot;LTR&quot;.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>RecordTexts</name>
    <message>
        <source>1st</source>
        <extracomment>A place in the top ten, as a screen reader reads a row: first.</extracomment>
        <translation>اول</translation>
    </message>
    <message>
        <source>2nd</source>
        <extracomment>A place in the top ten: second.</extracomment>
        <translation>دوم</translation>
    </message>
    <message>
        <source>3rd</source>
        <extracomment>A place in the top ten: third.</extracomment>
        <translation>سوم</translation>
    </message>
    <message>
        <source>4th</source>
        <extracomment>A place in the top ten: fourth.</extracomment>
        <translation>چهارم</translation>
    </message>
    <message>
        <source>5th</source>
        <extracomment>A place in the top ten: fifth.</extracomment>
        <translation>پنجم</translation>
    </message>
    <message>
        <source>6th</source>
        <extracomment>A place in the top ten: sixth.</extracomment>
        <translation>ششم</translation>
    </message>
    <message>
        <source>7th</source>
        <extracomment>A place in the top ten: seventh.</extracomment>
        <translation>هفتم</translation>
    </message>
    <message>
        <source>8th</source>
        <extracomment>A place in the top ten: eighth.</extracomment>
        <translation>هشتم</translation>
    </message>
    <message>
        <source>9th</source>
        <extracomment>A place in the top ten: ninth.</extracomment>
        <translation>نهم</translation>
    </message>
    <message>
        <source>10th</source>
        <extracomment>A place in the top ten: tenth.</extracomment>
        <translation>دهم</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <extracomment>A time as a screen reader says it, %1 being seconds with one decimal: &quot;23.4 seconds&quot;. The number always has a decimal part.</extracomment>
        <translation>%1 ثانیه</translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1 (was %2), %n moves</source>
        <extracomment>Shown under the cards after a win that beats the player&apos;s own best time, until the next deal: %1 the new time (&quot;23.4 s&quot;, or with more decimals when the two times differ by less than a tenth), %2 the old one, %n the moves of this game.</extracomment>
        <translation>
            <numerusform>بهترین زمان تازه: %1 (پیش از این %2)، %Ln حرکت</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1, %n moves</source>
        <extracomment>Shown under the cards after the player&apos;s first win, until the next deal: %1 the time (&quot;23.4 s&quot;), %n the moves of this game.</extracomment>
        <translation>
            <numerusform>بهترین زمان تازه: %1، %Ln حرکت</numerusform>
        </translation>
    </message>
    <message>
        <source>%1&#xa0;s</source>
        <extracomment>A time in the best times, %1 being seconds with one decimal: &quot;23.4 s&quot;. The space is a no-break space, so that the number and its unit never part at the end of a line.</extracomment>
        <translation>%1&#xa0;ثانیه</translation>
    </message>
    <message numerus="yes">
        <source>Top ten, rank %1: %2, %n moves</source>
        <extracomment>Shown under the cards after a win that enters the top ten without beating the player&apos;s own best: %1 its rank (1 to 10), %2 the time (&quot;23.4 s&quot;), %n the moves.</extracomment>
        <translation>
            <numerusform>ده رکورد برتر، رتبهٔ %1: %2، %Ln حرکت</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pairlume::ButtonGrid</name>
    <message>
        <source>%1, row %2, column %3</source>
        <extracomment>Told by screen readers after a card&apos;s name: where it lies on the board.</extracomment>
        <translation>%1، ردیف %L2، ستون %L3</translation>
    </message>
</context>
<context>
    <name>pairlume::ProgressPlot</name>
    <message>
        <source>Your progress is drawn here from your second win.</source>
        <extracomment>Shown and read in place of the plot of the player&apos;s times before the second win.</extracomment>
        <translation>پیشرفت شما از برد دوم در اینجا رسم می‌شود.</translation>
    </message>
    <message numerus="yes">
        <source>Your last %n wins: fastest %1, slowest %2</source>
        <extracomment>The start of what the plot shows, in words: %n the wins drawn, %1 the fastest time (&quot;18.4 s&quot;), %2 the slowest.</extracomment>
        <translation>
            <numerusform>%Ln برد آخر شما: سریع‌ترین %1، کندترین %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the average of the last ten is %1</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean time of the last ten wins (&quot;22.1 s&quot;).</extracomment>
        <translation>میانگین ده برد آخر %1 است</translation>
    </message>
    <message numerus="yes">
        <source>the average of the last %n is %1</source>
        <extracomment>Part of the plot&apos;s sentence for a player with fewer than ten wins: %n the wins, %1 their mean time (&quot;22.1 s&quot;).</extracomment>
        <translation>
            <numerusform>میانگین %Ln برد آخر %1 است</numerusform>
        </translation>
    </message>
    <message>
        <source>the same as the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: the last ten wins took as long as the ten before.</extracomment>
        <translation>برابر با ده برد قبلی</translation>
    </message>
    <message>
        <source>%1 faster than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much faster the last ten wins were on average than the ten before them (&quot;3.0 s&quot;).</extracomment>
        <translation>%1 سریع‌تر از ده برد قبلی</translation>
    </message>
    <message>
        <source>%1 slower than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much slower the last ten wins were on average.</extracomment>
        <translation>%1 کندتر از ده برد قبلی</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins two parts of the plot&apos;s sentence with a comma.</extracomment>
        <translation>%1، %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>Joins the parts of the plot&apos;s sentence with a semicolon.</extracomment>
        <translation>%1؛ %2</translation>
    </message>
    <message>
        <source>%1 slips a game</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, with one decimal (&quot;0.8&quot;). A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, not a mistake of skill.</extracomment>
        <translation>%1 فراموشی در هر بازی</translation>
    </message>
    <message>
        <source>%1 slips a game, as in the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, as many as in the ten before.</extracomment>
        <translation>%1 فراموشی در هر بازی، مانند ده بازی قبلی</translation>
    </message>
    <message>
        <source>%1 slips a game, down from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was more (&quot;0.8 slips a game, down from 1.5&quot;).</extracomment>
        <translation>%1 فراموشی در هر بازی، کمتر از %2 قبلی</translation>
    </message>
    <message>
        <source>%1 slips a game, up from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was fewer.</extracomment>
        <translation>%1 فراموشی در هر بازی، بیشتر از %2 قبلی</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the plot&apos;s sentence with a full stop.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>A plot: each win&apos;s time is a point, the average of the last ten wins is a line.</source>
        <extracomment>What a screen reader adds about the plot of the player&apos;s times: how it is drawn.</extracomment>
        <translation>نمودار: زمان هر برد یک نقطه است و میانگین ده برد آخر یک خط.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <extracomment>Above the numbers of the plot&apos;s upright axis: they are seconds.</extracomment>
        <translation>ثانیه</translation>
    </message>
    <message>
        <source>Time of a win</source>
        <extracomment>The legend of the plot&apos;s points: each is the time of one win.</extracomment>
        <translation>زمان یک برد</translation>
    </message>
    <message>
        <source>Average of the last ten</source>
        <extracomment>The legend of the plot&apos;s line: the mean time of the ten wins up to each point.</extracomment>
        <translation>میانگین ده برد آخر</translation>
    </message>
    <message>
        <source>Wins</source>
        <extracomment>Under the numbers of the plot&apos;s level axis: each is a win, counted from the first kept.</extracomment>
        <translation>بردها</translation>
    </message>
</context>
<context>
    <name>pairlume::frmBestTimes</name>
    <message>
        <source>Best Times</source>
        <extracomment>The Best Times window&apos;s caption.</extracomment>
        <translation>بهترین زمان‌ها</translation>
    </message>
    <message>
        <source>Rank</source>
        <extracomment>Column of the best times: the place, 1 to 10.</extracomment>
        <translation>رتبه</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Column of the best times: the time from the first card to the sixth pair.</extracomment>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Moves</source>
        <extracomment>Column of the best times: the turns of two cards the game took.</extracomment>
        <translation>حرکت‌ها</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>Column of the best times: the player&apos;s name.</extracomment>
        <translation>بازیکن</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>Column of the best times: the day the game was won.</extracomment>
        <translation>تاریخ</translation>
    </message>
    <message>
        <source>Top ten</source>
        <extracomment>What a screen reader calls the table of best times.</extracomment>
        <translation>ده رکورد برتر</translation>
    </message>
    <message>
        <source>No best times yet: win a game to set one.</source>
        <extracomment>Shown in the Best Times window before any game was won.</extracomment>
        <translation>هنوز بهترین زمانی ثبت نشده است: یک بازی را ببرید.</translation>
    </message>
    <message>
        <source>Clear...</source>
        <extracomment>Button of the Best Times window: asks, then forgets every won game.</extracomment>
        <translation>پاک کردن...</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the Best Times window: closes it.</extracomment>
        <translation>بستن</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <extracomment>The place of the game just won, in the Rank column: %1 is the place, 1 to 10.</extracomment>
        <translation>%1 (تازه)</translation>
    </message>
    <message>
        <source>%1, new</source>
        <extracomment>Added to the place of the game just won, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1، تازه</translation>
    </message>
    <message>
        <source>Best time: %1</source>
        <extracomment>The player&apos;s best time; %1 is a time (&quot;23.4 s&quot;) or a dash.</extracomment>
        <translation>بهترین زمان: %1</translation>
    </message>
    <message>
        <source>Average of the last ten wins: %1</source>
        <extracomment>The mean time of the player&apos;s last ten won games; %1 is a time or a dash.</extracomment>
        <translation>میانگین ده برد آخر: %1</translation>
    </message>
    <message>
        <source>Games won: %1</source>
        <extracomment>How many games the player has won; %1 is the number.</extracomment>
        <translation>تعداد بُردها: %1</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the words of one cell of the best times as a screen reader reads a row, cell by cell: &quot;3rd.&quot; &quot;18.9 seconds.&quot; &quot;7 moves.&quot; &quot;Tav.&quot; &quot;Tuesday, 21 April 2026.&quot;</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1, your latest win</source>
        <extracomment>Added to the place of the named player&apos;s most recent win, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1، آخرین برد شما</translation>
    </message>
    <message numerus="yes">
        <source>%n moves</source>
        <extracomment>The moves of a game as a screen reader reads them in a row of the best times.</extracomment>
        <translation>
            <numerusform>%Ln حرکت</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Average of your last %n wins: %1</source>
        <extracomment>The mean time of the player&apos;s wins while there are fewer than ten; %n is how many, %1 the time (&quot;23.4 s&quot;).</extracomment>
        <translation>
            <numerusform>میانگین %Ln برد آخر شما: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>What a screen reader says in place of a time the player has not set yet.</extracomment>
        <translation>هیچ</translation>
    </message>
    <message>
        <source>Time of your only win: %1</source>
        <extracomment>In place of the mean time while the player has won once; %1 is the time (&quot;23.4 s&quot;).</extracomment>
        <translation>زمان تنها برد شما: %1</translation>
    </message>
    <message>
        <source>Slips</source>
        <extracomment>Column of the best times: the slips of each game. A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, as in the plot&apos;s sentence.</extracomment>
        <translation>فراموشی‌ها</translation>
    </message>
    <message>
        <source>Slips not counted</source>
        <extracomment>In place of the slips of a game won before the game counted them, as a screen reader reads a row of the best times.</extracomment>
        <translation>فراموشی‌ها شمرده نشده</translation>
    </message>
    <message>
        <source>1 slip</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times, when there was one.</extracomment>
        <translation>یک فراموشی</translation>
    </message>
    <message numerus="yes">
        <source>%n slips</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times (none, or more than one).</extracomment>
        <translation>
            <numerusform>%Ln فراموشی</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips: none counted yet</source>
        <extracomment>In place of the mean slips when no win of the player&apos;s last ten had its slips counted (no win yet, or wins from before the game counted them).</extracomment>
        <translation>فراموشی‌ها: هنوز شمرده نشده</translation>
    </message>
    <message>
        <source>Slips in your last counted win: %1</source>
        <extracomment>The slips of the only one of the player&apos;s last wins whose slips were counted; %1 is how many (&quot;1&quot;).</extracomment>
        <translation>فراموشی‌ها در آخرین برد شمرده‌شده شما: %1</translation>
    </message>
    <message numerus="yes">
        <source>Slips in your last %n counted wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last wins whose slips were counted, fewer than ten; %n is how many, %1 the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>
            <numerusform>میانگین فراموشی‌ها در %Ln برد شمرده‌شده آخر شما: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips in the last ten wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last ten wins; %1 is the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>میانگین فراموشی‌ها در ده برد آخر: %1</translation>
    </message>
    <message>
        <source>Games of %1:</source>
        <extracomment>Heading of the current player&apos;s figures below the table; %1 is the name in Options.</extracomment>
        <translation>بازی‌های %1:</translation>
    </message>
    <message>
        <source>Clear all best times? The won games of every player will be deleted.</source>
        <extracomment>Asked before the best times are cleared; the player answers Clear or Cancel.</extracomment>
        <translation>همهٔ بهترین زمان‌ها پاک شود؟ بُردهای همهٔ بازیکنان حذف خواهند شد.</translation>
    </message>
</context>
<context>
    <name>pairlume::frmMain</name>
    <message>
        <source>Sun</source>
        <extracomment>A card face, as a screen reader names it: the sun.</extracomment>
        <translation>خورشید</translation>
    </message>
    <message>
        <source>Leaf</source>
        <extracomment>A card face: a leaf.</extracomment>
        <translation>برگ</translation>
    </message>
    <message>
        <source>Drop</source>
        <extracomment>A card face: a drop of water.</extracomment>
        <translation>قطره</translation>
    </message>
    <message>
        <source>Heart</source>
        <extracomment>A card face: a heart.</extracomment>
        <translation>قلب</translation>
    </message>
    <message>
        <source>Star</source>
        <extracomment>A card face: a star.</extracomment>
        <translation>ستاره</translation>
    </message>
    <message>
        <source>Moon</source>
        <extracomment>A card face: the moon.</extracomment>
        <translation>ماه</translation>
    </message>
    <message>
        <source>face down</source>
        <extracomment>What a screen reader says of a card that shows its back.</extracomment>
        <translation>به پشت</translation>
    </message>
    <message>
        <source>Cards</source>
        <extracomment>What a screen reader calls the board, which holds the focus while the won game dances.</extracomment>
        <translation>کارت‌ها</translation>
    </message>
    <message>
        <source>Card %1</source>
        <extracomment>A card&apos;s name for screen readers; %1 is its number, 1 to 12, row by row.</extracomment>
        <translation>کارت %L1</translation>
    </message>
    <message>
        <source>Message</source>
        <extracomment>What a screen reader says the status lines are: the message line and the clock line.</extracomment>
        <translation>پیام</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>زمان سپری‌شده</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>خروج</translation>
    </message>
    <message>
        <source>New Game</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>بازی جدید</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu; &amp; marks the access key.</extracomment>
        <translation>&amp;پرونده</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <extracomment>Menu entry; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>&amp;بازی جدید</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <extracomment>Menu entry that opens the options dialog; &amp; marks the access key.</extracomment>
        <translation>&amp;ترجیحات...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>Menu entry that ends the game; &amp; marks the access key.</extracomment>
        <translation>&amp;خروج</translation>
    </message>
    <message>
        <source>%1, found</source>
        <extracomment>A found card&apos;s description for screen readers; %1 is its face.</extracomment>
        <translation>%1، پیدا شد</translation>
    </message>
    <message>
        <source>Best &amp;Times...</source>
        <extracomment>Menu entry that opens the Best Times window; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>بهترین &amp;زمان‌ها...</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>What a screen reader says the line under the message is: the note of a new best time.</extracomment>
        <translation>رکورد</translation>
    </message>
    <message>
        <source>Best Times</source>
        <extracomment>The caption of the message that tells what became of the best times file.</extracomment>
        <translation>بهترین زمان‌ها</translation>
    </message>
    <message>
        <source>P&amp;ause</source>
        <extracomment>Menu entry, checked while the game is paused; &amp; marks the access key, which must differ from the other entries&apos; keys (Preferences already takes P in English).</extracomment>
        <translation>&amp;مکث</translation>
    </message>
    <message>
        <source>&amp;Sounds</source>
        <extracomment>Menu entry, checked while the game plays its sounds; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>&amp;صداها</translation>
    </message>
    <message>
        <source>Paused: press P or click a card to go on.</source>
        <extracomment>The line under the message while the game is paused. P is the key itself, the same in every language.</extracomment>
        <translation>مکث: برای ادامه P را بزنید یا روی یک کارت کلیک کنید.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <extracomment>What a screen reader says when the game is paused.</extracomment>
        <translation>بازی متوقف شد.</translation>
    </message>
    <message>
        <source>Resumed.</source>
        <extracomment>What a screen reader says when the game goes on after a pause.</extracomment>
        <translation>بازی ادامه یافت.</translation>
    </message>
</context>
<context>
    <name>pairlume::frmOptions</name>
    <message>
        <source>%1 Version %2.  Find the six pairs of matching cards in as few seconds as you can.

%1 is free software, released under the MIT License.</source>
        <extracomment>The About text; %1 is the game&apos;s name, Pairlume, %2 its major version number. The label is 329 pixels wide and wraps at word boundaries; the text must fit in four lines of an 8.25 pt font, the empty line included.</extracomment>
        <translation>%1 نسخهٔ %L2. شش جفت کارت یکسان را در کمترین زمان ممکن پیدا کنید.

%1 نرم‌افزار آزاد است و با پروانهٔ MIT منتشر شده است.</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>The options dialog&apos;s caption.</extracomment>
        <translation>گزینه‌ها</translation>
    </message>
    <message>
        <source>Player Name</source>
        <extracomment>Frame around the choice of the player&apos;s name.</extracomment>
        <translation>نام بازیکن</translation>
    </message>
    <message>
        <source>Other</source>
        <extracomment>The option for a name of the player&apos;s own, typed into the text box below it.</extracomment>
        <translation>نام دیگر</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Frame around the version and licence text.</extracomment>
        <translation>درباره</translation>
    </message>
    <message>
        <source>Quillop Software</source>
        <extracomment>The link to the maker&apos;s web page: the maker&apos;s name, usually left as it is.</extracomment>
        <translation>Quillop Software</translation>
    </message>
    <message>
        <source>Quillop Software web page</source>
        <extracomment>What a screen reader says of the link to the maker&apos;s web page.</extracomment>
        <translation>صفحهٔ وب Quillop Software</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button: store the name and close the dialog. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>تأیید</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: close the dialog without storing anything. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: store the name and keep the dialog open. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>اعمال</translation>
    </message>
    <message>
        <source>Other selected</source>
        <extracomment>Read by screen readers with the &quot;Other&quot; name box when the &quot;Other&quot; option is selected.</extracomment>
        <translation>«نام دیگر» انتخاب شد</translation>
    </message>
    <message>
        <source>Your name could not be saved.</source>
        <extracomment>Shown when the name could not be stored; the reason follows on the next lines.</extracomment>
        <translation>نام شما ذخیره نشد.</translation>
    </message>
    <message>
        <source>Custom player name</source>
        <extracomment>What a screen reader says of the text box for a name of the player&apos;s own.</extracomment>
        <translation>نام دلخواه بازیکن</translation>
    </message>
</context>
</TS>
