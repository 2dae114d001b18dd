-- Password hashing and text checks on the server, by the UDR library quelvo_udr (server/udr/,
-- installed by tools/install-udr as libquelvo_udr.so in Firebird's plugins/udr
-- folder, where the UDR engine finds the module name 'quelvo_udr').
--
-- Hashes are libsodium crypto_pwhash_str strings of Argon2id
-- ("$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>"), each with its own random salt,
-- made with libsodium's INTERACTIVE limits: 2 passes over 64 MiB. One hash took
-- about 55 ms on a 2-core Xeon (about 90 ms each with two at once), well under a
-- quarter of a second for a sign-in or a password change, while still costing a
-- guesser 64 MiB and that time per try. The MODERATE limits (3 passes, 256 MiB)
-- took 400 ms, over that budget.
-- The parameters live in each hash string, so verifying keeps working for old
-- hashes if they are ever raised.

-- Each hash takes 64 MiB while it runs, so the library lets at most 2 hashes
-- (hashing or verifying) run at once in one server process, whatever the number
-- of attachments: a burst of sign-ins waits its turn instead of taking the
-- server's memory (QUELVO_UDR_MAX_HASHES in the server's environment sets another
-- cap). A call that finds no free slot within 20 seconds gives up: the hash is
-- then NULL and the check -1, which the procedures refuse with a sentence.

-- The libsodium hash of a password; NULL for NULL (and when no slot was free).
create function quelvo_hash_password (password varchar(100) character set utf8)
  returns varchar(128) character set ascii
  external name 'quelvo_udr!hash_password' engine udr;

-- 1 when the password matches the stored hash, 0 otherwise (also for a NULL
-- password, and a NULL, empty or malformed hash); -1 when no slot was free.
create function quelvo_verify_password (password varchar(100) character set utf8, hash varchar(128) character set ascii)
  returns smallint
  external name 'quelvo_udr!verify_password' engine udr;

-- Texts kept whole (TextFunctions.cpp, over ICU, the library Firebird itself
-- uses for Unicode). The competition database's checks (CHECK_TEXT and its
-- callers, 20-centers.sql) turn what these report into Korean sentences.

-- What a text holds, one bit each: 1 a tab or line break (U+0009, U+000A,
-- U+000D); 2 any other control character (C0, DEL, C1 U+0080-U+009F, U+2028,
-- U+2029); 4 a direction mark (Bidi_Control: U+061C, U+200E, U+200F,
-- U+202A-U+202E, U+2066-U+2069); 8 any other format character (Unicode category
-- Cf: U+200B-U+200D, U+2060-U+2064, U+FEFF, U+00AD, ...) or a tag character
-- (U+E0000-U+E007F); 16 a noncharacter (U+FDD0-U+FDEF, every U+xFFFE and
-- U+xFFFF); 32 nothing visible in a text that is not empty (only blanks, Hangul
-- fillers U+3164, U+115F, U+1160, U+FFA0 and other default-ignorable code points,
-- combining marks, controls); 64 a blank (White_Space: U+0020, U+00A0, U+3000,
-- ...); 128 not in Normalization Form C; 256 not well-formed UTF-8. 0 for a text
-- without any of these, NULL for NULL.
create function quelvo_text_check (t varchar(8191) character set utf8)
  returns integer
  external name 'quelvo_udr!text_check' engine udr;

-- The text in Normalization Form C (decomposed Hangul letters composed into their
-- syllables); NULL for NULL.
create function quelvo_nfc (t varchar(8191) character set utf8)
  returns varchar(8191) character set utf8
  external name 'quelvo_udr!nfc' engine udr;

-- The key e-mail addresses are compared by: NFKC with case folding (which drops
-- default-ignorable code points such as U+200B and U+00AD), every blank removed
-- (U+00A0 too), then the confusables' skeleton of UTS #39 (a Cyrillic "о" is a
-- Latin "o"). NULL for NULL and for a key longer than 255 characters.
create function quelvo_email_key (email varchar(1000) character set utf8)
  returns varchar(255) character set utf8
  external name 'quelvo_udr!email_key' engine udr;
