-- zelvora_generate: codes that verify as asked, the same for a seed, and a
-- clear error for each wrong argument.
CREATE EXTENSION zelvora;
SET datestyle = ISO;

-- Round trip: every code valid, born in the range, of the sex asked.
SELECT count(*) AS n,
       bool_and(zelvora_status(c, '1961-01-01') = 'valid') AS all_valid,
       min(zelvora_birth_date(c)) >= '1950-01-01' AND
       max(zelvora_birth_date(c)) <= '1960-12-31' AS in_range,
       bool_and(zelvora_sex(c) = 'female') AS all_female
  FROM zelvora_generate(10000, '1950-01-01', '1960-12-31', 'female', 7) c;
SELECT bool_and(zelvora_is_valid(c)) AS all_valid,
       count(*) FILTER (WHERE zelvora_sex(c) = 'male') BETWEEN 4000 AND 6000
         AS both_sexes
  FROM zelvora_generate(10000, '1899-12-31', '2173-10-14', NULL, 8) c;
-- One day, at either end of what a code holds, and a leap day.
SELECT DISTINCT zelvora_birth_date(c)
  FROM zelvora_generate(100, '1899-12-31', '1899-12-31', 'male', 1) c;
SELECT DISTINCT zelvora_birth_date(c)
  FROM zelvora_generate(100, '2173-10-14', '2173-10-14', NULL, 1) c;
SELECT DISTINCT zelvora_birth_date(c)
  FROM zelvora_generate(100, '2000-02-29', '2000-02-29', NULL, 1) c;

-- The codes of zelvora-cli --generate 3 --born 1980-01-01..1990-01-01
-- --sex male --seed 42.
SELECT * FROM zelvora_generate(3, '1980-01-01', '1990-01-01', 'male', 42);
-- A seed gives its codes again; another seed others.
SELECT (SELECT array_agg(c) FROM zelvora_generate(50, '1990-01-01', '2000-01-01', NULL, 5) c) =
       (SELECT array_agg(c) FROM zelvora_generate(50, '1990-01-01', '2000-01-01', NULL, 5) c)
         AS same_seed_same_codes,
       (SELECT array_agg(c) FROM zelvora_generate(50, '1990-01-01', '2000-01-01', NULL, 5) c) =
       (SELECT array_agg(c) FROM zelvora_generate(50, '1990-01-01', '2000-01-01', NULL, 6) c)
         AS other_seed_same_codes;
-- The defaults: no seed is a random one, no birth days the first a code
-- holds to today.
SELECT (SELECT array_agg(c) FROM zelvora_generate(20, NULL, NULL) c) <>
       (SELECT array_agg(c) FROM zelvora_generate(20, NULL, NULL) c)
         AS random_without_seed,
       (SELECT max(zelvora_birth_date(c)) <= current_date
          FROM zelvora_generate(1000, NULL, NULL, NULL, 3) c) AS up_to_today;
SELECT count(*) FROM zelvora_generate(0, NULL, NULL);

-- Wrong arguments.
SELECT * FROM zelvora_generate(-1, NULL, NULL);
SELECT * FROM zelvora_generate(NULL, NULL, NULL);
SELECT * FROM zelvora_generate(1, '2000-01-02', '2000-01-01');
SELECT * FROM zelvora_generate(1, '1899-12-30', '2000-01-01');
SELECT * FROM zelvora_generate(1, '2000-01-01', '2173-10-15');
SELECT * FROM zelvora_generate(1, '-infinity', '2000-01-01');
SELECT * FROM zelvora_generate(1, NULL, NULL, 'Male');
SELECT * FROM zelvora_generate(1, NULL, NULL, '');
SELECT * FROM zelvora_generate(1, NULL, NULL, NULL, -1);

DROP EXTENSION zelvora;
