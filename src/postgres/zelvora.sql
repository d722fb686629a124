-- The extension's objects. Installed as zelvora--VERSION.sql: a later
-- version brings a zelvora--OLD--NEW.sql beside it for ALTER EXTENSION
-- zelvora UPDATE.
\echo Use "CREATE EXTENSION zelvora" to load this file. \quit

-- Ten digits (after the cleaning of the cell) whose check digit is right,
-- whatever the day; immutable, so that a domain may use it.
CREATE FUNCTION zelvora_is_valid(code text) RETURNS boolean
  AS 'MODULE_PATHNAME', 'zelvora_is_valid'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- zelvora-cli's status keyword on a day: valid, check-digit, future,
-- nine-digits, passport, length, not-digits, empty. The default day is the
-- caller's: given the day, the result depends on the arguments alone.
CREATE FUNCTION zelvora_status(code text, on_day date DEFAULT current_date)
  RETURNS text
  AS 'MODULE_PATHNAME', 'zelvora_status'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The birth date and sex of ten digits, even with a wrong check digit;
-- NULL for anything else.
CREATE FUNCTION zelvora_birth_date(code text) RETURNS date
  AS 'MODULE_PATHNAME', 'zelvora_birth_date'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION zelvora_sex(code text) RETURNS text
  AS 'MODULE_PATHNAME', 'zelvora_sex'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Whole years on the day; NULL where there is no birth date or it comes
-- after the day.
CREATE FUNCTION zelvora_age(code text, on_day date DEFAULT current_date)
  RETURNS integer
  AS 'MODULE_PATHNAME', 'zelvora_age'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The row of zelvora-cli's csv records.
CREATE TYPE zelvora_verdict AS (
  code text,
  valid boolean,
  status text,
  birth_date date,
  sex text,
  age integer
);

CREATE FUNCTION zelvora_verify(code text, on_day date DEFAULT current_date)
  RETURNS zelvora_verdict
  AS 'MODULE_PATHNAME', 'zelvora_verify'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE DOMAIN rnokpp AS text CHECK (zelvora_is_valid(VALUE));

-- Valid test codes, as zelvora-cli --generate N --born FROM..TO --sex SEX
-- --seed SEED gives them. NULL born_from, born_to, sex or seed take the
-- CLI's defaults: the first birth day a code holds, today, either sex, a
-- random seed; so the function is volatile.
CREATE FUNCTION zelvora_generate(n integer, born_from date, born_to date,
                                 sex text DEFAULT NULL,
                                 seed bigint DEFAULT NULL)
  RETURNS SETOF text
  AS 'MODULE_PATHNAME', 'zelvora_generate'
  LANGUAGE C VOLATILE CALLED ON NULL INPUT PARALLEL SAFE;
