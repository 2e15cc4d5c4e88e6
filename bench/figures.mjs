// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' figures file for a script (the page's bench): where
// KAVOLT_BENCH_FIGURES names a file, appendFigures adds a section to it in
// the form of the native benchmarks' (bench/figures.hpp): a heading, how it
// ran with the machine's load at its end, and a table. Without it nothing
// is written.
//   appendFigures('Browser page in Chromium', 'One run of bench/web/page_bench.mjs',
//                 ['measure', 'median', 'p10 to p90', 'goal'], [['opening', '83 ms', '80 to 90 ms', 'met']]);
import { appendFileSync, readFileSync } from 'node:fs';

function machineLoad() {
  try {
    const [one, five, fifteen] = readFileSync('/proc/loadavg', 'utf8').split(' ');
    return `load average ${one}, ${five}, ${fifteen} (1, 5 and 15 minutes)`;
  } catch {
    return 'load average unknown';
  }
}

export function appendFigures(heading, how, columns, rows) {
  const path = process.env.KAVOLT_BENCH_FIGURES;
  if (!path) return;
  const line = (cells) => `| ${cells.join(' | ')} |\n`;
  appendFileSync(path, `\n## ${heading}\n\n${how}; ${machineLoad()} at its end.\n\n` + line(columns) +
                       line(columns.map(() => '---')) + rows.map(line).join(''));
}
