-- Any text is judged, never refused: huge texts, every Unicode character
-- alone and inside a code, control characters, and the bytes of a
-- CP1251 table in a database that takes bytes as they come.
CREATE EXTENSION zelvora;
SET datestyle = ISO;

-- Ten megabytes of each kind.
SELECT what, zelvora_status(t, '2026-06-15') AS status,
       zelvora_is_valid(t) AS valid, zelvora_birth_date(t) AS born,
       length((zelvora_verify(t, '2026-06-15')).code) AS code_length
  FROM (VALUES ('digits', repeat('1', 10485760)),
               ('digits in groups', repeat('12-', 3495253) || '1'),
               ('letters', repeat('a', 10485760)),
               ('Cyrillic', repeat('А', 5242880)),
               ('blanks', repeat(' ', 10485760)),
               ('no-break spaces', repeat(E'\u00a0', 5242880)),
               ('code in blanks', repeat(' ', 5242880) || '3190812358' ||
                                  repeat(' ', 5242880))) AS big(what, t);

-- Every code point but the surrogates, alone, before a code, and between
-- its digits: counted by status. Only ASCII digits are digits, and only
-- space, tab and the no-break space are blanks.
SELECT zelvora_status(chr(c), '2026-06-15') AS alone,
       zelvora_status(chr(c) || '3190812358', '2026-06-15') AS before,
       zelvora_status('31908' || chr(c) || '12358', '2026-06-15') AS inside,
       count(*), min(c) AS first_code_point
  FROM generate_series(1, 1114111) c
  WHERE c NOT BETWEEN 55296 AND 57343
  GROUP BY 1, 2, 3 ORDER BY 5;

-- One character of each general category, with its status inside a code.
SELECT category, zelvora_status(ch, '2026-06-15') AS alone,
       zelvora_status('31908' || ch || '12358', '2026-06-15') AS inside,
       zelvora_sex('31908' || ch || '12358') AS sex
  FROM (VALUES ('Lu', 'A'), ('Ll', 'a'), ('Lt', E'\u01c5'), ('Lm', E'\u02b0'),
               ('Lo', E'\u05d0'), ('Mn', E'\u0301'), ('Mc', E'\u0903'),
               ('Me', E'\u20dd'), ('Nd Arabic-Indic three', E'\u0663'),
               ('Nd fullwidth three', E'\uff13'), ('Nl', E'\u216b'),
               ('No', E'\u00bd'), ('Pc', '_'), ('Pd hyphen', E'\u2010'),
               ('Pd en dash', E'\u2013'), ('Ps', '('), ('Pe', ')'),
               ('Pi', E'\u00ab'), ('Pf', E'\u00bb'), ('Po', '.'),
               ('Sm', '+'), ('Sc', E'\u20b4'), ('Sk', '^'),
               ('So', E'\U0001F600'), ('Zs', E'\u2007'), ('Zs', E'\u3000'),
               ('Zl', E'\u2028'), ('Zp', E'\u2029'), ('Cc', E'\x01'),
               ('Cc', E'\t'), ('Cc', E'\n'), ('Cc', E'\r'), ('Cc', E'\x7f'),
               ('Cf', E'\u200b'), ('Cf', E'\ufeff'), ('Co', E'\ue000'),
               ('Cn', E'\u0378')) AS sample(category, ch);

-- A code with a control character after it is not a code.
SELECT zelvora_status(E'3190812358\x01', '2026-06-15'),
       zelvora_status(E'\x01', '2026-06-15'),
       (zelvora_verify(E'\x01', '2026-06-15')).code = E'\x01';

-- CP1251 bytes: a passport, the refusal, bytes that are no UTF-8, and the
-- no-break space that groups digits.
CREATE DATABASE zelvora_bytes TEMPLATE template0 ENCODING 'SQL_ASCII'
  LOCALE 'C';
\c zelvora_bytes
CREATE EXTENSION zelvora;
SET datestyle = ISO;
SELECT zelvora_status(t, '2026-06-15')
  FROM (VALUES (E'\xc0\xc0123456'), (E'\xe0\xe0 123456'),
               (E'\xc2\xb2\xc4\xcc\xce\xc2\xc0'), (E'\xff\xfe3190812358'),
               (E'31908\xa012358')) AS bytes(t);
\c regression
DROP DATABASE zelvora_bytes;

DROP EXTENSION zelvora;
