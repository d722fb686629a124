-- Every function on one table of cells, on a fixed day; NULLs; the domain;
-- the declarations the planner relies on; the version update.
CREATE EXTENSION zelvora;
SET datestyle = ISO;

CREATE TABLE cells (cell text, what text);
INSERT INTO cells VALUES
  ('3190812358', 'valid, male'),
  ('3190812359', 'wrong check digit: date, sex and age still given'),
  ('0000000200', 'check sum leaves 10: check digit 0'),
  ('9000000002', 'negative check sum, born 2146: future'),
  ('4748351908', 'born 2030: future, no age'),
  ('3658451904', 'born 29 February 2000'),
  (' 319-08-12358 ', 'blanks and hyphens between digits'),
  (E'\t3190812358\u00a0', 'tab and no-break space at the ends'),
  ('="3190812358"', 'spreadsheet wrapper'),
  ('''3190812358', 'leading apostrophe'),
  ('319081235', 'nine digits'),
  ('31908123580', 'eleven digits'),
  ('12345', 'five digits'),
  ('-3190812358', 'hyphen not between digits'),
  ('3190812358-', 'hyphen at the end'),
  ('319O812358', 'letter O for a zero'),
  ('АА123456', 'passport'),
  ('аа 123456', 'passport, lower case, with a blank'),
  ('відмова', 'refusal'),
  ('ОТКАЗ', 'refusal'),
  ('', 'empty'),
  (E' \t ', 'blanks only'),
  ('=""', 'empty wrapper');

SELECT what, zelvora_is_valid(cell) AS valid,
       zelvora_status(cell, '2026-06-15') AS status,
       zelvora_birth_date(cell) AS born, zelvora_sex(cell) AS sex,
       zelvora_age(cell, '2026-06-15') AS age
  FROM cells;

SELECT (zelvora_verify(cell, '2026-06-15')).* FROM cells;

-- The age turns on the birthday; 29 February is reached on 1 March.
SELECT on_day, zelvora_age('3658451904', on_day) AS age
  FROM unnest('{2001-02-28,2001-03-01,2004-02-28,2004-02-29}'::date[]) on_day;
-- Born on the day: valid, aged 0; the day before: future.
SELECT zelvora_status('3658451904', '2000-02-29'),
       zelvora_age('3658451904', '2000-02-29'),
       zelvora_status('3658451904', '2000-02-28'),
       zelvora_age('3658451904', '2000-02-28');

-- The day left out is today.
SELECT zelvora_status('4748351908') = zelvora_status('4748351908', current_date),
       zelvora_age('3190812358') = zelvora_age('3190812358', current_date),
       zelvora_verify('3190812358') = zelvora_verify('3190812358', current_date);

-- NULL in, NULL out.
SELECT zelvora_is_valid(NULL) IS NULL, zelvora_status(NULL) IS NULL,
       zelvora_status('3190812358', NULL) IS NULL,
       zelvora_birth_date(NULL) IS NULL, zelvora_sex(NULL) IS NULL,
       zelvora_age(NULL) IS NULL, zelvora_age('3190812358', NULL) IS NULL,
       zelvora_verify(NULL) IS NULL, zelvora_verify('3190812358', NULL) IS NULL;

-- A day the calendar cannot hold is the caller's mistake.
SELECT zelvora_status('3190812358', 'infinity');
SELECT zelvora_age('3190812358', '10000-01-01');
SELECT zelvora_verify('3190812358', '0001-01-01 BC');
-- The calendar's last day is fine.
SELECT zelvora_age('3190812358', '9999-12-31');

-- The domain: valid codes in, any other refused by the check; NULL allowed.
CREATE TABLE staff (code rnokpp);
INSERT INTO staff VALUES ('3190812358'), ('9000000002'), (NULL);
INSERT INTO staff VALUES ('3190812359');
INSERT INTO staff VALUES ('АА123456');
SELECT '319081235'::rnokpp;
SELECT count(*) FROM staff;

-- Strict, parallel safe, immutable but for the generator.
SELECT proname, provolatile, proisstrict, proparallel
  FROM pg_proc WHERE proname LIKE 'zelvora%' ORDER BY proname, pronargs;

ALTER EXTENSION zelvora UPDATE;
DROP EXTENSION zelvora CASCADE;
