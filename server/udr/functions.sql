-- Password hashing on the server, by the UDR library quelvo_udr (server/udr/,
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
