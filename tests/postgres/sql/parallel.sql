-- A verification over a large table runs in parallel workers, and gives
-- the same counts as without them.
CREATE EXTENSION zelvora;
SET datestyle = ISO;

CREATE TABLE many AS
  SELECT CASE WHEN i % 3 = 0 THEN c
              WHEN i % 3 = 1 THEN overlay(c PLACING ((right(c, 1)::int + 1) % 10)::text FROM 10)
              ELSE left(c, 9) END AS code
    FROM zelvora_generate(300000, NULL, '2000-01-01', NULL, 1)
         WITH ORDINALITY AS g(c, i);
ANALYZE many;

SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;

EXPLAIN (COSTS OFF)
  SELECT count(*) FILTER (WHERE zelvora_is_valid(code)) FROM many;
EXPLAIN (COSTS OFF)
  SELECT zelvora_status(code, '2026-06-15'), count(*) FROM many GROUP BY 1;
EXPLAIN (COSTS OFF)
  SELECT count(*) FROM many
  WHERE (zelvora_verify(code, '2026-06-15')).age > 30
    AND zelvora_sex(code) = 'male' AND zelvora_birth_date(code) > '1950-01-01';

CREATE TEMP TABLE parallel_counts AS
  SELECT zelvora_status(code, '2026-06-15') AS status, count(*)
    FROM many GROUP BY 1;
SET max_parallel_workers_per_gather = 0;
SELECT status, count(*), count(*) = p.count AS same_as_parallel
  FROM many JOIN parallel_counts p ON zelvora_status(code, '2026-06-15') = p.status
  GROUP BY status, p.count ORDER BY status;

DROP EXTENSION zelvora CASCADE;
