// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures for the workbench, both drawn by the program: the wiring
// drawing beside the grid where the window has room for both (the page's
// styles place it), and over the whole window from the bar's button, in
// every state of the page; and after a run that made or read an image, its
// channel card to print on its own.
'use strict';

KavoltPage.part(function pictures(page) {
  const {element, words} = page;
  const drawingImage = element('drawing-image');
  const cardButton = element('card-print');
  const cardImage = element('card-image');
  // As the program wrote them: the drawing, the last run's card.
  page.pictures = {drawing: '', card: ''};

  // A data: address fetches nothing, not even a blob.
  const svgUrl = (svg) => `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;

  page.on('ready', async () => {
    drawingImage.alt = words.drawingAlt;
    cardImage.alt = words.cardAlt;
    // Where the drawing stands is the page's styles' to work out, from the
    // grid's shape: its cells are twice as high as wide.
    const {columns, rows} = page.boundary;
    document.body.style.setProperty('--grid-aspect', String(columns / (2 * rows)));
    const module = await page.newInstance({print() {}, printErr() {}});
    page.pictures.drawing = module.ccall('kavolt_wiring_drawing', 'string', [], []);
    drawingImage.src = svgUrl(page.pictures.drawing);
  });
  const openDrawing = () => document.body.classList.add('drawing-open');
  element('drawing-open').addEventListener('click', openDrawing);
  drawingImage.addEventListener('click', openDrawing);
  element('drawing-close').addEventListener('click', () => document.body.classList.remove('drawing-open'));

  page.on('runStarted', () => {
    page.pictures.card = '';
    cardButton.hidden = true;
    document.body.classList.remove('card-ready');
  });

  // The image a run made, or the one it read back: the card of its file.
  page.on('runEnded', (run) => {
    const {kinds, folders, exit} = page.boundary;
    if (run.status !== exit.success || !run.module) return;
    const folder = run.kind === kinds.image ? folders.input : folders.image;
    const [image] = page.writtenFiles(run.module, folder);
    if (!image) return;
    // kavolt --card NAME > the output folder's card.svg, in the run's folder.
    // What it says of the image the run has said already.
    const output = 'card.svg';
    run.aside = true;
    let status;
    try {
      // A CHIRP list's card names its memories and their tones, which the
      // image does not hold.
      const {list} = run;
      status = run.kind === kinds.csv && list
        ? run.module.ccall('kavolt_list_card', 'number', ['string', 'string', 'string', 'number', 'number', 'string'],
                           [list.name, list.callSign, list.firstLocation, list.skipUnusable, list.pack, output])
        : run.module.ccall('kavolt_write_image_as', 'number', ['string', 'string', 'string', 'string'],
                           [folder, image.name, '--card', output]);
    } finally {
      run.aside = false;
    }
    if (status !== exit.success) return;
    const card = new TextDecoder().decode(run.module.FS.readFile(`${folders.output}/${output}`));
    run.module.FS.unlink(`${folders.output}/${output}`);
    page.pictures.card = card;
    cardImage.src = svgUrl(card);
    document.body.classList.add('card-ready');
    cardButton.hidden = false;
  });
  cardButton.addEventListener('click', () => window.print());
});
