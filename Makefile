# The two entry points: `make run` opens the program, `make test` runs every
# test. Both install what is missing first.
.PHONY: run run-web test bench win32 linux web package format

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

linux:
	bash scripts/setup.sh
	cmake --preset linux >/dev/null && cmake --build --preset linux

web:
	bash scripts/setup.sh
	cmake --preset web >/dev/null && cmake --build --preset web

run-web:
	bash scripts/run_web.sh

win32:
	bash scripts/setup.sh
	cmake --preset win32 >/dev/null && cmake --build --preset win32

package:
	bash scripts/package.sh

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i
