// SPDX-License-Identifier: GPL-3.0-or-later
// Images and CHIRP CSV exports handed to the page: an image read back as
// the native program's --read shows it, an export made into a plan as its
// --plan makes it and that plan run, the same messages, the same image.
import { execFileSync } from 'node:child_process';
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { pageForTests, readPlan, runFileAtPage, runNative, runNativeCommand } from './harness.mjs';

const asStream = (lines) => lines.map((line) => `${line}\n`).join('');

const typicalImage = runNative(readPlan('typical.txt')).images['PA0XXX.BIN'];
const withByte = (image, offset, value) => {
  const changed = Buffer.from(image);
  changed[offset] = value;
  return changed;
};

const asForm = (option, name, bytes) => runNativeCommand([option, name], { [name]: bytes }).out;
const typicalHex = asForm('--hex', 'PA0XXX.BIN', typicalImage);
const typicalSrec = asForm('--srec', 'PA0XXX.BIN', typicalImage);
// The image without its runs of 255, as srec_cat writes it for a programmer.
const unfilled = (...format) =>
  execFileSync('srec_cat', ['-', '-binary', '-unfill', '0xFF', '16', '-o', '-', ...format], { input: typicalImage });
const withBadChecksum = (records) => Buffer.from(records.toString('latin1').replace(/..\n/, '00\n'), 'latin1');

// Each case: the file as it reaches the page, and why it matters.
const ImageCases = [
  { name: 'PA0XXX.hex', bytes: Buffer.from(typicalHex, 'latin1'), how: 'drop',
    why: 'an image saved as Intel HEX, told apart by its content' },
  { name: 'eprom.s19', bytes: Buffer.from(typicalSrec, 'latin1'), how: 'pick', why: 'and one saved as S-records' },
  { name: 'sparse.hex', bytes: unfilled('-intel'), how: 'drop', status: 0,
    why: 'Intel HEX without the runs of 255: read as a blank chip fills them, with one warning' },
  { name: 'sparse.s19', bytes: unfilled('-motorola'), how: 'pick', status: 0, why: 'and S-records without them' },
  { name: 'broken.hex', bytes: withBadChecksum(unfilled('-intel')), how: 'drop', status: 1,
    why: 'a bad checksum: refused, with a line that says so' },
  { name: 'PA0XXX.BIN', bytes: typicalImage, how: 'drop', why: 'the typical run\'s image' },
  { name: 'pa0xxx.bin', bytes: withByte(withByte(typicalImage, 0, 0x12), 4000, 0), how: 'pick',
    why: 'bytes outside the channels that are not 255 give the warning' },
  { name: 'PA0XXX.BIN', bytes: typicalImage.subarray(0, 4000), how: 'drop',
    why: 'a cut image is refused by its size, not typed as keys' },
  { name: 'pa0xxx.bin', bytes: typicalImage.subarray(0, 4000), how: 'pick',
    why: 'a cut image named in small letters is an image all the same' },
  { name: 'eprom.dump', bytes: withByte(typicalImage, 128, 7), how: 'pick',
    why: 'any file of 4096 bytes is an image, here with a byte no entry gives' },
  { name: '-', bytes: typicalImage, how: 'pick', why: 'a file named "-" is that file, not standard input' },
];

const Header = 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,' +
               'CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n';
const row = (location, frequency, duplex, offset) =>
  `${location},name,${frequency},${duplex},${offset},Tone,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n`;
const clubExport = Header + row(1, '145.600000', '-', '0.600000') + row(2, '430.025000', '+', '1.600000') +
                   row(3, '145.500000', '', '0.000000') + row(4, '145.250000', 'split', '144.650000') +
                   row(25, '145.400000', '', '0.000000');
const typicalCsv = runNativeCommand(['--csv', 'PA0XXX.BIN'], { 'PA0XXX.BIN': typicalImage }).out;

const CsvCases = [
  { name: 'PA0XXX.csv', text: typicalCsv, call: 'pa0xxx', how: 'drop',
    why: 'the typical image\'s own export makes that image again' },
  { name: 'club.csv', text: clubExport, call: 'pa3abc', how: 'pick',
    why: 'repeaters, split and simplex, a memory beyond 20 skipped with a warning' },
  { name: 'beyond.csv', text: Header + row(1, '145.600000', '-', '0.600000') + row(25, '145.400000', '', '0.000000'),
    call: 'pa3abc', how: 'drop', why: 'a memory beyond 20 skipped with a warning, and the image made all the same' },
  { name: 'club.csv', text: clubExport, call: '', how: 'drop', why: 'without a call sign the command refuses' },
  { name: 'club.csv', text: clubExport, call: 'pa,3', how: 'pick',
    why: 'a call sign the call-sign prompt refuses' },
  { name: 'off.csv', text: Header + row(1, '145.606000', '', '0.000000'), call: 'pa3abc', how: 'drop',
    why: 'a frequency off the raster, refused with its line' },
  { name: 'mac.csv', text: 'Location,Name,Frequency,Duplex,Offset\r1,A,145.600,-,0.600\r2,B,145.500,,\r',
    call: 'pa3abc', how: 'pick', why: 'lines ended by a bare CR, as "CSV (Macintosh)" saves them' },
  { name: 'nl.csv', text: '\xEF\xBB\xBFLocation;Name;Frequency;Duplex;Offset\r\n1;"PI3UTR; oud";145,6;-;0,6\r\n',
    call: 'pa3abc', how: 'drop', why: 'a byte-order mark, semicolons and decimal commas' },
  { name: 'far.csv', text: Header + row(25, '145.400000', '', '0.000000'), call: 'pa3abc', how: 'pick',
    why: 'warnings and the refusal they lead to: each said as what it is' },
  { name: 'header.csv', text: Header, call: 'pa3abc', how: 'drop',
    why: 'a header alone is refused, never a plan of 20 empty channels' },
  { name: 'club.csv', text: clubExport, call: 'pa3abc', how: 'drop', skip: true,
    why: 'with --skip-unusable the 70 cm row is left out and the 2 m channels made' },
  { name: 'zero.csv', text: Header + row(0, '145.600000', '-', '0.600000') + row(19, '145.500000', '', '0.000000'),
    call: 'pa3abc', how: 'pick', first: '0', why: 'a list numbered from 0, with --first-location 0' },
  { name: 'club.csv', text: clubExport, call: 'pa3abc', how: 'pick', pack: true,
    why: 'with --pack the usable rows become channels 1 to 5 in turn, the 70 cm one left out' },
  { name: 'zero.csv', text: Header + row(0, '145.600000', '-', '0.600000'), call: 'pa3abc', how: 'drop',
    first: 'x', why: 'a first location that is no number: refused as the command line refuses it' },
];

// The largest file the program takes: a CHIRP list of exactly that size
// (the typical export, rows beyond 20 and blanks after it), which the page's
// memory must hold as the native program's does; one byte more is refused
// with the program's own message before the program gets it.
const LargestInput = 16 * 1024 * 1024;
const largestCsv = (() => {
  const rows = typicalCsv + row(25, '145.400000', '', '0.000000').repeat(190000);
  return Buffer.from(rows.padEnd(LargestInput, ' '), 'latin1');
})();
const LargeCases = [
  { bytes: largestCsv, kind: 'csv', why: 'the largest the program takes: made into a plan and run' },
  { bytes: Buffer.concat([largestCsv, Buffer.from(' ')]), kind: 'large', why: 'one byte more: refused' },
];

describe('images and CHIRP CSV exports at the page', () => {
  const { session } = pageForTests();

  for (const c of ImageCases) {
    it(`reads back ${c.name} as --read shows it: ${c.why}`, async () => {
      // The command line's "-" is standard input; a file of that name is ./-.
      const native = runNativeCommand(['--read', c.name === '-' ? './-' : c.name], { [c.name]: c.bytes });
      const page = await runFileAtPage(session, c.name, c.bytes, c.how);
      assert.equal(page.run.kind, 'image');
      assert.equal(page.run.status, native.status, 'the exit status');
      if (c.status !== undefined) assert.equal(page.run.status, c.status, 'the exit status the file calls for');
      assert.equal(asStream(page.run.transcript), native.out, 'what it prints');
      assert.equal(asStream(page.run.messages), native.messages, 'the messages');
      assert.deepEqual(page.images, {}, 'nothing offered');
      assert.equal(await session.textContent('#transcript'), native.out, 'shown on the page');
      assert.equal(await session.textContent('#messages'), native.messages);
      assert.equal(await session.textContent('#transcript-heading'), `The image ${c.name}`);
      assert.deepEqual(session.dialogs, [], 'no dialog asked for input');
      assert.ok(await session.isVisible('#transcript-panel'), 'what it prints is there to be seen');
      // How it ended, in the bar: a refused image is not said to be read back.
      const status = await session.status();
      if (native.status === 0) assert.match(status, /has been read back/);
      else assert.match(status, /^(?!.*has been read back).*(could not|refused)/);
    });
  }

  for (const c of CsvCases) {
    it(`makes ${c.name} into a plan and runs it, as --plan and the plain mode do: ${c.why}`, async () => {
      const args = c.call === '' ? ['--plan', c.name] : ['--plan', c.name, '--call', c.call];
      if (c.first !== undefined) args.push(`--first-location=${c.first}`);
      if (c.skip) args.push('--skip-unusable');
      if (c.pack) args.push('--pack');
      const plan = runNativeCommand(args, { [c.name]: c.text });
      const run = plan.status === 0 ? runNative(plan.out) : { status: plan.status, transcript: '', messages: '', images: {} };
      await session.fill('#csv-call', c.call);
      await session.fill('#csv-first', c.first ?? '');
      if (c.skip) await session.click('#csv-skip');
      if (c.pack) await session.click('#csv-pack');
      const page = await runFileAtPage(session, c.name, c.text, c.how);
      // The fields are read as the file is taken: empty again for the cases after this one.
      await session.fill('#csv-first', '');
      if (c.skip) await session.click('#csv-skip');
      if (c.pack) await session.click('#csv-pack');
      assert.equal(page.run.kind, 'csv');
      assert.equal(page.run.status, run.status, 'the exit status');
      // The page has no command line to ask for --help: it leaves out the hint.
      const messages = plan.messages.replace(/^Try 'kavolt --help'.*\n/m, '') + run.messages;
      assert.equal(asStream(page.run.messages), messages, 'the messages');
      assert.equal(asStream(page.run.transcript), run.transcript, 'the plan\'s run');
      assert.deepEqual(Object.keys(page.images), Object.keys(run.images), 'the image offered');
      for (const [name, bytes] of Object.entries(run.images)) assert.ok(page.images[name].equals(bytes), name);
      if (c.name === 'PA0XXX.csv') assert.ok(page.images['PA0XXX.BIN'].equals(typicalImage), 'the round trip');

      // What the person reads: the made image's channels as --read shows
      // them, the messages as warnings where an image came of it, the plan
      // behind its toggle and as a download.
      const [imageName, imageBytes] = Object.entries(run.images)[0] ?? [];
      const table = imageName ? runNativeCommand(['--read', imageName], { [imageName]: imageBytes }).out : '';
      assert.equal(await session.textContent('#transcript'), table, 'the channel table of the image made');
      // A warning is one where the image was made, or one the program
      // says is a warning; a refusal leads the messages with what went
      // wrong. The file written stands apart from them.
      const kinds = await session.evaluate(() => [...document.querySelectorAll('#messages p')].map((line) => line.className));
      const lines = messages.split('\n').slice(0, -1);
      const written = lines.filter((line) => line.startsWith('kavolt: wrote '));
      assert.equal(await session.textContent('#written'), asStream(written), 'the file written, apart');
      const expectedKinds = lines.filter((line) => !written.includes(line))
        .map((line) => (run.status === 0 || /^kavolt: [^ ]*: warning: /.test(line) ? 'warning' : 'fault'));
      assert.deepEqual(kinds, expectedKinds, 'warnings as warnings, faults as faults');
      if (kinds.length > 0) {
        assert.equal(await session.textContent('#messages-heading'),
          kinds.includes('fault') ? 'What went wrong' : 'Warnings', 'headed as the worst of them');
      }
      assert.equal(await session.isVisible('#plan-details'), plan.status === 0, 'the plan\'s toggle');
      if (plan.status === 0) {
        assert.equal(await session.evaluate(() => document.getElementById('plan-details').open), false,
          'the plan stays folded away at first');
        await session.click('#plan-details summary');
        assert.ok(await session.isVisible('#made-plan'));
        assert.equal(await session.textContent('#made-plan'), plan.out, 'the plan shown');
        const before = (await session.downloads()).length;
        await session.click('#plan-download');
        const download = (await session.waitForDownloads(before + 1))[before];
        assert.equal(download.name, `${c.name.replace(/\.csv$/, '')}.plan.txt`);
        assert.equal((await download.bytes()).toString('latin1'), plan.out, 'the plan downloaded');
        await session.click('#plan-details summary');
      }
    });
  }

  for (const c of LargeCases) {
    it(`${c.bytes.length} bytes: ${c.why}, as the native program`, async () => {
      const name = 'big.csv';
      const plan = runNativeCommand(['--plan', name, '--call', 'pa0xxx'], { [name]: c.bytes });
      const run = plan.status === 0 ? runNative(plan.out) : { status: plan.status, messages: '', images: {} };
      await session.fill('#csv-call', 'pa0xxx');
      await session.fill('#csv-first', '');
      await session.evaluate(() => { document.getElementById('csv-skip').checked = false; });
      await session.evaluate(() => { document.getElementById('csv-pack').checked = false; });
      const page = await runFileAtPage(session, name, c.bytes, 'pick');
      assert.equal(page.run.kind, c.kind);
      assert.equal(page.run.status, run.status, 'the exit status');
      assert.equal(asStream(page.run.messages), plan.messages + run.messages, 'the messages, and no "Aborted(OOM)"');
      assert.deepEqual(Object.keys(page.images), Object.keys(run.images));
      for (const [image, bytes] of Object.entries(run.images)) assert.ok(page.images[image].equals(bytes), image);
    });
  }

  // Another program's CSV file, a repeater directory's export: named so by
  // the page as by every option, not run as a plan whose call sign holds
  // commas.
  it('names a CSV file that is no CHIRP export so, as --read does', async () => {
    const name = 'repeaters.csv';
    const text = 'Output Freq,Input Freq,Offset,Uplink Tone,Call\r\n145.6000,145.0000,-0.6,88.5,PI3UTR\r\n';
    const native = runNativeCommand(['--read', name], { [name]: text });
    assert.match(native.messages, /a CSV file, but no CHIRP export: its first line names no column Frequency/);
    await session.fill('#csv-call', 'pa3abc');
    const page = await runFileAtPage(session, name, text, 'drop');
    assert.equal(page.run.kind, 'othercsv');
    assert.equal(page.run.status, native.status, 'the exit status');
    assert.equal(asStream(page.run.messages), native.messages, 'the messages');
    assert.deepEqual(page.images, {}, 'nothing offered');
    assert.equal(await session.textContent('#transcript-heading'), `The CSV file ${name}`);
    assert.equal(await session.textContent('#messages-heading'), 'What went wrong');
    assert.match(await session.status(), /^The file was refused/);
  });

  // The image offered in the form chosen beside the picker, as --hex and
  // --srec write it: an image read back, and the image of a plan's run.
  const FormatCases = [
    { form: 'hex', option: '--hex', offered: 'PA0XXX.hex', name: 'PA0XXX.BIN', content: typicalImage, why: 'an image as Intel HEX' },
    { form: 'srec', option: '--srec', offered: 'PA0XXX.srec', name: 'PA0XXX.BIN', content: typicalImage, why: 'as S-records' },
    { form: 'hex', option: '--hex', offered: 'PA0XXX.hex', name: 'typical.txt', content: readPlan('typical.txt'),
      why: 'the image that a plan file\'s run made, as Intel HEX' },
  ];
  for (const c of FormatCases) {
    it(`offers ${c.offered} for ${c.name}: ${c.why}`, async () => {
      await session.evaluate((form) => { document.getElementById('image-format').value = form; }, c.form);
      try {
        const page = await runFileAtPage(session, c.name, c.content, 'pick');
        assert.equal(page.run.status, 0);
        const image = c.name.endsWith('.BIN') ? c.content : runNative(c.content).images['PA0XXX.BIN'];
        assert.deepEqual(Object.keys(page.images), [c.offered]);
        assert.equal(page.images[c.offered].toString('latin1'), asForm(c.option, 'PA0XXX.BIN', image));
      } finally {
        await session.evaluate(() => { document.getElementById('image-format').value = 'binary'; });
      }
    });
  }

  // Decoding and compiling the program anew took a good part of each run.
  it('compiles the program once: each run is a fresh instance of the compiled module', async () => {
    await session.evaluate(() => {
      window.programCalls = { compiled: 0, fromBytes: 0, fromModule: 0 };
      const { compile, instantiate } = WebAssembly;
      WebAssembly.compile = (...source) => {
        programCalls.compiled += 1;
        return compile(...source);
      };
      WebAssembly.instantiate = (source, imports) => {
        if (source instanceof WebAssembly.Module) programCalls.fromModule += 1;
        else programCalls.fromBytes += 1;
        return instantiate(source, imports);
      };
    });
    await runFileAtPage(session, 'PA0XXX.BIN', typicalImage, 'pick');
    await runFileAtPage(session, 'typical.txt', readPlan('typical.txt'), 'pick');
    assert.deepEqual(await session.evaluate(() => programCalls), { compiled: 0, fromBytes: 0, fromModule: 2 });
  });

  it('leaves the call-sign field its own keys while a run waits at the keyboard', async () => {
    await session.click('#again');
    await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a new run');
    await session.fill('#csv-call', '');
    await session.click('#csv-call');
    await session.type('pa0abc');
    assert.equal(await session.inputValue('#csv-call'), 'pa0abc');
    assert.equal((await session.rowText(5)).trimEnd(), 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN');
  });

  it('leaves the image form\'s choice its arrow keys while a run waits at the keyboard', async () => {
    await session.click('#keys');
    await session.type('pa0');
    await session.waitForCursor(5, 57);
    await session.evaluate(() => document.getElementById('image-format').focus());
    await session.press('ArrowDown');
    assert.equal(await session.inputValue('#image-format'), 'hex', 'the next form chosen');
    await session.press('ArrowUp');
    assert.equal(await session.inputValue('#image-format'), 'binary', 'and back');
    assert.deepEqual(await session.cursor(), { row: 5, column: 57, visible: true }, 'the cursor where typing left it');
    assert.equal((await session.rowText(5)).trimEnd(), 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN pa0');
  });
});
