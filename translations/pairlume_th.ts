<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th">
<context>
    <name>BestTimesStore</name>
    <message>
        <source>The best times file &quot;%1&quot; could not be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>อ่านไฟล์เวลาที่ดีที่สุด “%1” ไม่ได้ จึงเก็บไว้เป็น “%2” และเริ่มบันทึกเวลาที่ดีที่สุดใหม่</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why best times were not written when the environment names no home folder.</extracomment>
        <translation>ไม่มีโฟลเดอร์บ้าน (ไม่ได้ตั้งค่า HOME)</translation>
    </message>
    <message>
        <source>The games won since the last save could not be written to the best times file &quot;%1&quot; and are lost.</source>
        <extracomment>Told as the game closes, when the file could not be read or comes from a newer version of the game. %1 is the best times file.</extracomment>
        <translation>ไม่สามารถเขียนเกมที่ชนะตั้งแต่การบันทึกครั้งล่าสุดลงในไฟล์เวลาที่ดีที่สุด “%1” ได้ และเกมเหล่านั้นสูญหายไป</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. The games won since the last save are lost.</source>
        <extracomment>Told as the game closes. %1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>ไม่สามารถเขียนเวลาที่ดีที่สุดลงใน “%1” ได้: %2 เกมที่ชนะตั้งแต่การบันทึกครั้งล่าสุดสูญหายไป</translation>
    </message>
    <message>
        <source>it comes from a newer version of the game</source>
        <extracomment>Why the best times were not cleared: the file was written by a later version.</extracomment>
        <translation>ไฟล์นี้มาจากเกมรุ่นที่ใหม่กว่า</translation>
    </message>
    <message>
        <source>The best times were not cleared: &quot;%1&quot; could not be written: %2. Every won game is still kept.</source>
        <extracomment>Told when Clear was chosen but the file could not be changed; %1 is the best times file, %2 the reason, such as &quot;another running copy of the game is writing to it&quot;.</extracomment>
        <translation>ไม่ได้ล้างเวลาที่ดีที่สุด: ไม่สามารถเขียน “%1” ได้: %2 เกมที่ชนะทั้งหมดยังคงเก็บไว้</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; is too large to be read, so it was kept as &quot;%2&quot; and the best times start afresh.</source>
        <extracomment>%1 is the best times file, %2 where it was kept.</extracomment>
        <translation>ไฟล์เวลาที่ดีที่สุด “%1” ใหญ่เกินกว่าจะอ่านได้ จึงเก็บไว้เป็น “%2” และเริ่มบันทึกเวลาที่ดีที่สุดใหม่</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; could not be read: %2. It is left as it is. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>อ่านไฟล์เวลาที่ดีที่สุด “%1” ไม่ได้: %2 ไฟล์นี้จะคงไว้ตามเดิม เกมที่คุณชนะนับจากนี้จะเก็บไว้ได้จนถึงตอนที่คุณปิดเกมเท่านั้น</translation>
    </message>
    <message>
        <source>Some games in the best times file &quot;%1&quot; are impossible and were left out; a copy of the file as it was is kept as &quot;%2&quot;.</source>
        <extracomment>%1 is the best times file, %2 the copy of it as it was.</extracomment>
        <translation>เกมบางเกมในไฟล์เวลาที่ดีที่สุด “%1” เป็นไปไม่ได้จึงถูกตัดออก สำเนาของไฟล์ตามเดิมเก็บไว้เป็น “%2”</translation>
    </message>
    <message>
        <source>The best times file &quot;%1&quot; comes from a newer version of the game: it is shown but not changed. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file.</extracomment>
        <translation>ไฟล์เวลาที่ดีที่สุด “%1” มาจากเกมรุ่นที่ใหม่กว่า จะแสดงแต่ไม่แก้ไข เกมที่คุณชนะนับจากนี้จะเก็บไว้ได้จนถึงตอนที่คุณปิดเกมเท่านั้น</translation>
    </message>
    <message>
        <source>Best times could not be written to &quot;%1&quot;: %2. Games you win from now on are kept only until you close the game.</source>
        <extracomment>%1 is the best times file, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>ไม่สามารถเขียนเวลาที่ดีที่สุดลงใน “%1” ได้: %2 เกมที่คุณชนะนับจากนี้จะเก็บไว้ได้จนถึงตอนที่คุณปิดเกมเท่านั้น</translation>
    </message>
</context>
<context>
    <name>CardPicture</name>
    <message>
        <source>Cannot load the card picture &quot;%1&quot;: %2.</source>
        <extracomment>The message before the game ends; %1 is the file&apos;s path, %2 the cause.</extracomment>
        <translation>ไม่สามารถโหลดรูปไพ่ “%1” ได้: %2</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>ไม่พบไฟล์</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <extracomment>Why a card picture cannot be shown: its file holds nothing.</extracomment>
        <translation>ไฟล์ว่างเปล่า</translation>
    </message>
    <message>
        <source>not a picture</source>
        <extracomment>Why a card picture cannot be shown: the file holds no picture format the game reads.</extracomment>
        <translation>ไม่ใช่รูปภาพ</translation>
    </message>
    <message>
        <source>damaged or incomplete picture</source>
        <extracomment>Why a card picture cannot be shown: its data is damaged or cut short.</extracomment>
        <translation>รูปภาพเสียหายหรือไม่สมบูรณ์</translation>
    </message>
</context>
<context>
    <name>CarefulFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file of the player&apos;s was not read: something else (a pipe, a device) is in its place.</extracomment>
        <translation>ไม่ใช่ไฟล์ธรรมดา</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why a file was not written when the system gave no reason.</extracomment>
        <translation>ระบบปฏิเสธการเขียนไฟล์</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why a file was not written: another running copy of the game was writing it.</extracomment>
        <translation>เกมอีกตัวที่เปิดอยู่กำลังเขียนไฟล์นี้</translation>
    </message>
</context>
<context>
    <name>GameNews</name>
    <message>
        <source>%1, pair found.</source>
        <extracomment>A screen reader&apos;s news when the second card matches the first; %1 is the face.</extracomment>
        <translation>%1 เจอคู่แล้ว</translation>
    </message>
    <message>
        <source>Face down.</source>
        <extracomment>A screen reader&apos;s news when the player turns the first card of a turn back.</extracomment>
        <translation>คว่ำไพ่แล้ว</translation>
    </message>
    <message>
        <source>No match. Cards turned back.</source>
        <extracomment>A screen reader&apos;s news when two different cards have turned face down again.</extracomment>
        <translation>ไม่ตรงกัน คว่ำไพ่กลับแล้ว</translation>
    </message>
    <message>
        <source>New game.</source>
        <extracomment>A screen reader&apos;s news when a new game is dealt, before the greeting.</extracomment>
        <translation>เกมใหม่</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Welcome to %1!</source>
        <extracomment>The main window&apos;s caption; %1 is the game&apos;s name, Pairlume.</extracomment>
        <translation>ยินดีต้อนรับสู่ %1</translation>
    </message>
    <message>
        <source>Hello, %1.  Try to find matching cards.</source>
        <extracomment>The message line at every new game; %1 is the player&apos;s name, shown as typed. The English text has two spaces after the full stop.</extracomment>
        <translation>สวัสดี %1 ลองหาไพ่ที่เหมือนกันให้เจอนะ</translation>
    </message>
    <message>
        <source>Great job, %1  Have a nice day.</source>
        <extracomment>The message line when the game is won; %1 is the player&apos;s name, shown as typed. The English text has no full stop after the name and two spaces before &quot;Have&quot;.</extracomment>
        <translation>เก่งมาก %1 ขอให้เป็นวันที่ดี</translation>
    </message>
    <message numerus="yes">
        <source>Elapsed time: %n seconds.</source>
        <extracomment>The clock line, once a second: %n is the number of seconds, 1 to 32767. The English text keeps the plural also for one second.</extracomment>
        <translation>
            <numerusform>เวลาที่ผ่านไป: %n วินาที</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Clear</source>
        <extracomment>Button of the question before the best times are cleared: deletes them all. A verb; &amp; marks the access key.</extracomment>
        <translation>ล้าง(&amp;C)</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button that closes a message of the game once it is read.</extracomment>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of a question of the game: leaves everything as it was.</extracomment>
        <translation>ยกเลิก</translation>
    </message>
</context>
<context>
    <name>PlayerNameStore</name>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <extracomment>Why the player&apos;s name was not stored; %1 is the settings file&apos;s path, %2 the system&apos;s reason, such as &quot;Read-only file system&quot;.</extracomment>
        <translation>ไม่สามารถเขียน “%1” ได้: %2</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set)</source>
        <extracomment>Why the name was not stored when the environment names no home folder.</extracomment>
        <translation>ไม่มีโฟลเดอร์บ้าน (ไม่ได้ตั้งค่า HOME)</translation>
    </message>
    <message>
        <source>another running copy of the game is writing to it</source>
        <extracomment>Why the player&apos;s name was not stored: another running copy of the game (perhaps on another computer sharing the home folder) held the settings file&apos;s lock.</extracomment>
        <translation>เกมอีกตัวที่เปิดอยู่กำลังเขียนไฟล์นี้</translation>
    </message>
    <message>
        <source>the system refused to write the file</source>
        <extracomment>Why the name was not stored when the system gave no reason.</extracomment>
        <translation>ระบบปฏิเสธการเขียนไฟล์</translation>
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
        <source>1st</source>
        <extracomment>A place in the top ten, as a screen reader reads a row: first.</extracomment>
        <translation>อันดับ 1</translation>
    </message>
    <message>
        <source>2nd</source>
        <extracomment>A place in the top ten: second.</extracomment>
        <translation>อันดับ 2</translation>
    </message>
    <message>
        <source>3rd</source>
        <extracomment>A place in the top ten: third.</extracomment>
        <translation>อันดับ 3</translation>
    </message>
    <message>
        <source>4th</source>
        <extracomment>A place in the top ten: fourth.</extracomment>
        <translation>อันดับ 4</translation>
    </message>
    <message>
        <source>5th</source>
        <extracomment>A place in the top ten: fifth.</extracomment>
        <translation>อันดับ 5</translation>
    </message>
    <message>
        <source>6th</source>
        <extracomment>A place in the top ten: sixth.</extracomment>
        <translation>อันดับ 6</translation>
    </message>
    <message>
        <source>7th</source>
        <extracomment>A place in the top ten: seventh.</extracomment>
        <translation>อันดับ 7</translation>
    </message>
    <message>
        <source>8th</source>
        <extracomment>A place in the top ten: eighth.</extracomment>
        <translation>อันดับ 8</translation>
    </message>
    <message>
        <source>9th</source>
        <extracomment>A place in the top ten: ninth.</extracomment>
        <translation>อันดับ 9</translation>
    </message>
    <message>
        <source>10th</source>
        <extracomment>A place in the top ten: tenth.</extracomment>
        <translation>อันดับ 10</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <extracomment>A time as a screen reader says it, %1 being seconds with one decimal: &quot;23.4 seconds&quot;. The number always has a decimal part.</extracomment>
        <translation>%1 วินาที</translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1 (was %2), %n moves</source>
        <extracomment>Shown under the cards after a win that beats the player&apos;s own best time, until the next deal: %1 the new time (&quot;23.4 s&quot;, or with more decimals when the two times differ by less than a tenth), %2 the old one, %n the moves of this game.</extracomment>
        <translation>
            <numerusform>สถิติใหม่: %1 (เดิม %2) ใช้ %n ตา</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New best time: %1, %n moves</source>
        <extracomment>Shown under the cards after the player&apos;s first win, until the next deal: %1 the time (&quot;23.4 s&quot;), %n the moves of this game.</extracomment>
        <translation>
            <numerusform>สถิติใหม่: %1 ใช้ %n ตา</numerusform>
        </translation>
    </message>
    <message>
        <source>%1&#xa0;s</source>
        <extracomment>A time in the best times, %1 being seconds with one decimal: &quot;23.4 s&quot;. The space is a no-break space, so that the number and its unit never part at the end of a line.</extracomment>
        <translation>%1&#xa0;วินาที</translation>
    </message>
    <message numerus="yes">
        <source>Top ten, rank %1: %2, %n moves</source>
        <extracomment>Shown under the cards after a win that enters the top ten without beating the player&apos;s own best: %1 its rank (1 to 10), %2 the time (&quot;23.4 s&quot;), %n the moves.</extracomment>
        <translation>
            <numerusform>ติดสิบอันดับแรก อันดับที่ %1: %2 ใช้ %n ตา</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pairlume::ButtonGrid</name>
    <message>
        <source>%1, row %2, column %3</source>
        <extracomment>Told by screen readers after a card&apos;s name: where it lies on the board.</extracomment>
        <translation>%1 แถว %2 คอลัมน์ %3</translation>
    </message>
</context>
<context>
    <name>pairlume::ProgressPlot</name>
    <message>
        <source>Your progress is drawn here from your second win.</source>
        <extracomment>Shown and read in place of the plot of the player&apos;s times before the second win.</extracomment>
        <translation>ความก้าวหน้าของคุณจะแสดงเป็นกราฟที่นี่ตั้งแต่ชนะครั้งที่สอง</translation>
    </message>
    <message numerus="yes">
        <source>Your last %n wins: fastest %1, slowest %2</source>
        <extracomment>The start of what the plot shows, in words: %n the wins drawn, %1 the fastest time (&quot;18.4 s&quot;), %2 the slowest.</extracomment>
        <translation>
            <numerusform>ชนะ %n ครั้งล่าสุด: เร็วที่สุด %1 ช้าที่สุด %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the average of the last ten is %1</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean time of the last ten wins (&quot;22.1 s&quot;).</extracomment>
        <translation>ค่าเฉลี่ยสิบครั้งล่าสุดคือ %1</translation>
    </message>
    <message numerus="yes">
        <source>the average of the last %n is %1</source>
        <extracomment>Part of the plot&apos;s sentence for a player with fewer than ten wins: %n the wins, %1 their mean time (&quot;22.1 s&quot;).</extracomment>
        <translation>
            <numerusform>ค่าเฉลี่ย %n ครั้งล่าสุดคือ %1</numerusform>
        </translation>
    </message>
    <message>
        <source>the same as the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: the last ten wins took as long as the ten before.</extracomment>
        <translation>เท่ากับสิบครั้งก่อนหน้า</translation>
    </message>
    <message>
        <source>%1 faster than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much faster the last ten wins were on average than the ten before them (&quot;3.0 s&quot;).</extracomment>
        <translation>เร็วกว่าสิบครั้งก่อนหน้า %1</translation>
    </message>
    <message>
        <source>%1 slower than the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 how much slower the last ten wins were on average.</extracomment>
        <translation>ช้ากว่าสิบครั้งก่อนหน้า %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins two parts of the plot&apos;s sentence with a comma.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>Joins the parts of the plot&apos;s sentence with a semicolon.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 slips a game</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, with one decimal (&quot;0.8&quot;). A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, not a mistake of skill.</extracomment>
        <translation>พลาดเพราะลืม %1 ครั้งต่อเกม</translation>
    </message>
    <message>
        <source>%1 slips a game, as in the ten before</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, as many as in the ten before.</extracomment>
        <translation>พลาดเพราะลืม %1 ครั้งต่อเกม เท่ากับสิบครั้งก่อนหน้า</translation>
    </message>
    <message>
        <source>%1 slips a game, down from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was more (&quot;0.8 slips a game, down from 1.5&quot;).</extracomment>
        <translation>พลาดเพราะลืม %1 ครั้งต่อเกม ลดลงจาก %2</translation>
    </message>
    <message>
        <source>%1 slips a game, up from %2</source>
        <extracomment>Part of the plot&apos;s sentence: %1 the mean slips of the last ten wins, %2 that of the ten before, which was fewer.</extracomment>
        <translation>พลาดเพราะลืม %1 ครั้งต่อเกม เพิ่มขึ้นจาก %2</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the plot&apos;s sentence with a full stop.</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>A plot: each win&apos;s time is a point, the average of the last ten wins is a line.</source>
        <extracomment>What a screen reader adds about the plot of the player&apos;s times: how it is drawn.</extracomment>
        <translation>กราฟ: เวลาของการชนะแต่ละครั้งเป็นจุด ค่าเฉลี่ยของการชนะสิบครั้งล่าสุดเป็นเส้น</translation>
    </message>
    <message>
        <source>Seconds</source>
        <extracomment>Above the numbers of the plot&apos;s upright axis: they are seconds.</extracomment>
        <translation>วินาที</translation>
    </message>
    <message>
        <source>Time of a win</source>
        <extracomment>The legend of the plot&apos;s points: each is the time of one win.</extracomment>
        <translation>เวลาที่ชนะ</translation>
    </message>
    <message>
        <source>Average of the last ten</source>
        <extracomment>The legend of the plot&apos;s line: the mean time of the ten wins up to each point.</extracomment>
        <translation>ค่าเฉลี่ยสิบครั้งล่าสุด</translation>
    </message>
    <message>
        <source>Wins</source>
        <extracomment>Under the numbers of the plot&apos;s level axis: each is a win, counted from the first kept.</extracomment>
        <translation>การชนะ</translation>
    </message>
</context>
<context>
    <name>pairlume::frmBestTimes</name>
    <message>
        <source>Best Times</source>
        <extracomment>The Best Times window&apos;s caption.</extracomment>
        <translation>เวลาที่ดีที่สุด</translation>
    </message>
    <message>
        <source>Rank</source>
        <extracomment>Column of the best times: the place, 1 to 10.</extracomment>
        <translation>อันดับ</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Column of the best times: the time from the first card to the sixth pair.</extracomment>
        <translation>เวลา</translation>
    </message>
    <message>
        <source>Moves</source>
        <extracomment>Column of the best times: the turns of two cards the game took.</extracomment>
        <translation>จำนวนตา</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>Column of the best times: the player&apos;s name.</extracomment>
        <translation>ผู้เล่น</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>Column of the best times: the day the game was won.</extracomment>
        <translation>วันที่</translation>
    </message>
    <message>
        <source>Top ten</source>
        <extracomment>What a screen reader calls the table of best times.</extracomment>
        <translation>สิบอันดับแรก</translation>
    </message>
    <message>
        <source>No best times yet: win a game to set one.</source>
        <extracomment>Shown in the Best Times window before any game was won.</extracomment>
        <translation>ยังไม่มีเวลาที่ดีที่สุด ชนะสักเกมเพื่อสร้างสถิติ</translation>
    </message>
    <message>
        <source>Clear...</source>
        <extracomment>Button of the Best Times window: asks, then forgets every won game.</extracomment>
        <translation>ล้าง...</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the Best Times window: closes it.</extracomment>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <extracomment>The place of the game just won, in the Rank column: %1 is the place, 1 to 10.</extracomment>
        <translation>%1 (ใหม่)</translation>
    </message>
    <message>
        <source>%1, new</source>
        <extracomment>Added to the place of the game just won, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1 ใหม่</translation>
    </message>
    <message>
        <source>Best time: %1</source>
        <extracomment>The player&apos;s best time; %1 is a time (&quot;23.4 s&quot;) or a dash.</extracomment>
        <translation>เวลาที่ดีที่สุด: %1</translation>
    </message>
    <message>
        <source>Average of the last ten wins: %1</source>
        <extracomment>The mean time of the player&apos;s last ten won games; %1 is a time or a dash.</extracomment>
        <translation>เวลาเฉลี่ยของสิบเกมที่ชนะล่าสุด: %1</translation>
    </message>
    <message>
        <source>Games won: %1</source>
        <extracomment>How many games the player has won; %1 is the number.</extracomment>
        <translation>จำนวนเกมที่ชนะ: %1</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the words of one cell of the best times as a screen reader reads a row, cell by cell: &quot;3rd.&quot; &quot;18.9 seconds.&quot; &quot;7 moves.&quot; &quot;Tav.&quot; &quot;Tuesday, 21 April 2026.&quot;</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1, your latest win</source>
        <extracomment>Added to the place of the named player&apos;s most recent win, as a screen reader reads its row; %1 is the place (&quot;3rd&quot;).</extracomment>
        <translation>%1 การชนะครั้งล่าสุดของคุณ</translation>
    </message>
    <message numerus="yes">
        <source>%n moves</source>
        <extracomment>The moves of a game as a screen reader reads them in a row of the best times.</extracomment>
        <translation>
            <numerusform>%n ตา</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Average of your last %n wins: %1</source>
        <extracomment>The mean time of the player&apos;s wins while there are fewer than ten; %n is how many, %1 the time (&quot;23.4 s&quot;).</extracomment>
        <translation>
            <numerusform>ค่าเฉลี่ยการชนะ %n ครั้งล่าสุดของคุณ: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>What a screen reader says in place of a time the player has not set yet.</extracomment>
        <translation>ไม่มี</translation>
    </message>
    <message>
        <source>Time of your only win: %1</source>
        <extracomment>In place of the mean time while the player has won once; %1 is the time (&quot;23.4 s&quot;).</extracomment>
        <translation>เวลาของการชนะครั้งเดียวของคุณ: %1</translation>
    </message>
    <message>
        <source>Slips</source>
        <extracomment>Column of the best times: the slips of each game. A slip is a mismatch a good memory would have avoided (a card turned whose place, or whose partner&apos;s place, had been seen): word it as your language says a memory lapse, as in the plot&apos;s sentence.</extracomment>
        <translation>พลาดเพราะลืม</translation>
    </message>
    <message>
        <source>Slips not counted</source>
        <extracomment>In place of the slips of a game won before the game counted them, as a screen reader reads a row of the best times.</extracomment>
        <translation>ยังไม่ได้นับการพลาดเพราะลืม</translation>
    </message>
    <message>
        <source>1 slip</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times, when there was one.</extracomment>
        <translation>พลาดเพราะลืม 1 ครั้ง</translation>
    </message>
    <message numerus="yes">
        <source>%n slips</source>
        <extracomment>The slips of a game as a screen reader reads them in a row of the best times (none, or more than one).</extracomment>
        <translation>
            <numerusform>พลาดเพราะลืม %n ครั้ง</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips: none counted yet</source>
        <extracomment>In place of the mean slips when no win of the player&apos;s last ten had its slips counted (no win yet, or wins from before the game counted them).</extracomment>
        <translation>พลาดเพราะลืม: ยังไม่ได้นับ</translation>
    </message>
    <message>
        <source>Slips in your last counted win: %1</source>
        <extracomment>The slips of the only one of the player&apos;s last wins whose slips were counted; %1 is how many (&quot;1&quot;).</extracomment>
        <translation>พลาดเพราะลืมในเกมที่ชนะล่าสุดที่นับไว้: %1 ครั้ง</translation>
    </message>
    <message numerus="yes">
        <source>Slips in your last %n counted wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last wins whose slips were counted, fewer than ten; %n is how many, %1 the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>
            <numerusform>พลาดเพราะลืมใน %n เกมที่ชนะล่าสุดที่นับไว้: เฉลี่ย %1 ครั้ง</numerusform>
        </translation>
    </message>
    <message>
        <source>Slips in the last ten wins: %1 on average</source>
        <extracomment>The mean slips of the player&apos;s last ten wins; %1 is the mean with one decimal (&quot;0.8&quot;).</extracomment>
        <translation>พลาดเพราะลืมในสิบเกมที่ชนะล่าสุด: เฉลี่ย %1 ครั้ง</translation>
    </message>
    <message>
        <source>Games of %1:</source>
        <extracomment>Heading of the current player&apos;s figures below the table; %1 is the name in Options.</extracomment>
        <translation>เกมของ %1:</translation>
    </message>
    <message>
        <source>Clear all best times? The won games of every player will be deleted.</source>
        <extracomment>Asked before the best times are cleared; the player answers Clear or Cancel.</extracomment>
        <translation>ล้างเวลาที่ดีที่สุดทั้งหมดหรือไม่ เกมที่ชนะของผู้เล่นทุกคนจะถูกลบ</translation>
    </message>
</context>
<context>
    <name>pairlume::frmMain</name>
    <message>
        <source>Sun</source>
        <extracomment>A card face, as a screen reader names it: the sun.</extracomment>
        <translation>พระอาทิตย์</translation>
    </message>
    <message>
        <source>Leaf</source>
        <extracomment>A card face: a leaf.</extracomment>
        <translation>ใบไม้</translation>
    </message>
    <message>
        <source>Drop</source>
        <extracomment>A card face: a drop of water.</extracomment>
        <translation>หยดน้ำ</translation>
    </message>
    <message>
        <source>Heart</source>
        <extracomment>A card face: a heart.</extracomment>
        <translation>หัวใจ</translation>
    </message>
    <message>
        <source>Star</source>
        <extracomment>A card face: a star.</extracomment>
        <translation>ดาว</translation>
    </message>
    <message>
        <source>Moon</source>
        <extracomment>A card face: the moon.</extracomment>
        <translation>พระจันทร์</translation>
    </message>
    <message>
        <source>face down</source>
        <extracomment>What a screen reader says of a card that shows its back.</extracomment>
        <translation>คว่ำอยู่</translation>
    </message>
    <message>
        <source>Cards</source>
        <extracomment>What a screen reader calls the board, which holds the focus while the won game dances.</extracomment>
        <translation>ไพ่</translation>
    </message>
    <message>
        <source>Card %1</source>
        <extracomment>A card&apos;s name for screen readers; %1 is its number, 1 to 12, row by row.</extracomment>
        <translation>ไพ่ใบที่ %1</translation>
    </message>
    <message>
        <source>Message</source>
        <extracomment>What a screen reader says the status lines are: the message line and the clock line.</extracomment>
        <translation>ข้อความ</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>เวลาที่ผ่านไป</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>ออก</translation>
    </message>
    <message>
        <source>New Game</source>
        <extracomment>Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.</extracomment>
        <translation>เกมใหม่</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu; &amp; marks the access key.</extracomment>
        <translation>ไฟล์(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <extracomment>Menu entry; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>เกมใหม่(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <extracomment>Menu entry that opens the options dialog; &amp; marks the access key.</extracomment>
        <translation>การตั้งค่า(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>Menu entry that ends the game; &amp; marks the access key.</extracomment>
        <translation>ออก(&amp;X)</translation>
    </message>
    <message>
        <source>%1, found</source>
        <extracomment>A found card&apos;s description for screen readers; %1 is its face.</extracomment>
        <translation>%1 เจอแล้ว</translation>
    </message>
    <message>
        <source>Best &amp;Times...</source>
        <extracomment>Menu entry that opens the Best Times window; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>เวลาที่ดีที่สุด(&amp;T)...</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>What a screen reader says the line under the message is: the note of a new best time.</extracomment>
        <translation>สถิติ</translation>
    </message>
    <message>
        <source>Best Times</source>
        <extracomment>The caption of the message that tells what became of the best times file.</extracomment>
        <translation>เวลาที่ดีที่สุด</translation>
    </message>
    <message>
        <source>P&amp;ause</source>
        <extracomment>Menu entry, checked while the game is paused; &amp; marks the access key, which must differ from the other entries&apos; keys (Preferences already takes P in English).</extracomment>
        <translation>หยุดชั่วคราว(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Sounds</source>
        <extracomment>Menu entry, checked while the game plays its sounds; &amp; marks the access key, which must differ from the other entries&apos; keys.</extracomment>
        <translation>เสียง(&amp;S)</translation>
    </message>
    <message>
        <source>Paused: press P or click a card to go on.</source>
        <extracomment>The line under the message while the game is paused. P is the key itself, the same in every language.</extracomment>
        <translation>หยุดชั่วคราว: กด P หรือคลิกไพ่เพื่อเล่นต่อ</translation>
    </message>
    <message>
        <source>Paused.</source>
        <extracomment>What a screen reader says when the game is paused.</extracomment>
        <translation>หยุดเกมชั่วคราวแล้ว</translation>
    </message>
    <message>
        <source>Resumed.</source>
        <extracomment>What a screen reader says when the game goes on after a pause.</extracomment>
        <translation>เล่นต่อแล้ว</translation>
    </message>
</context>
<context>
    <name>pairlume::frmOptions</name>
    <message>
        <source>%1 Version %2.  Find the six pairs of matching cards in as few seconds as you can.

%1 is free software, released under the MIT License.</source>
        <extracomment>The About text; %1 is the game&apos;s name, Pairlume, %2 its major version number. The label is 329 pixels wide and wraps at word boundaries; the text must fit in four lines of an 8.25 pt font, the empty line included.</extracomment>
        <translation>%1 รุ่น %2 หาไพ่ที่เหมือนกันให้ครบหกคู่โดยใช้เวลาให้น้อยที่สุด

%1 เป็นซอฟต์แวร์เสรี เผยแพร่ภายใต้สัญญาอนุญาต MIT</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>The options dialog&apos;s caption.</extracomment>
        <translation>ตัวเลือก</translation>
    </message>
    <message>
        <source>Player Name</source>
        <extracomment>Frame around the choice of the player&apos;s name.</extracomment>
        <translation>ชื่อผู้เล่น</translation>
    </message>
    <message>
        <source>Other</source>
        <extracomment>The option for a name of the player&apos;s own, typed into the text box below it.</extracomment>
        <translation>ชื่ออื่น</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Frame around the version and licence text.</extracomment>
        <translation>เกี่ยวกับ</translation>
    </message>
    <message>
        <source>Quillop Software</source>
        <extracomment>The link to the maker&apos;s web page: the maker&apos;s name, usually left as it is.</extracomment>
        <translation>Quillop Software</translation>
    </message>
    <message>
        <source>Quillop Software web page</source>
        <extracomment>What a screen reader says of the link to the maker&apos;s web page.</extracomment>
        <translation>เว็บเพจของ Quillop Software</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button: store the name and close the dialog. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: close the dialog without storing anything. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: store the name and keep the dialog open. At most 73 pixels wide in 8.25 pt.</extracomment>
        <translation>นำไปใช้</translation>
    </message>
    <message>
        <source>Other selected</source>
        <extracomment>Read by screen readers with the &quot;Other&quot; name box when the &quot;Other&quot; option is selected.</extracomment>
        <translation>เลือก “ชื่ออื่น” แล้ว</translation>
    </message>
    <message>
        <source>Your name could not be saved.</source>
        <extracomment>Shown when the name could not be stored; the reason follows on the next lines.</extracomment>
        <translation>ไม่สามารถบันทึกชื่อของคุณได้</translation>
    </message>
    <message>
        <source>Custom player name</source>
        <extracomment>What a screen reader says of the text box for a name of the player&apos;s own.</extracomment>
        <translation>ชื่อผู้เล่นที่กำหนดเอง</translation>
    </message>
</context>
</TS>
