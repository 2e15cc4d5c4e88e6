// The page's own words, in English and in Dutch, for what a person sees
// and does on it; the program's screens and messages stay as they are.
'use strict';

const KavoltWords = (() => {
  const English = {
    title: 'kavolt: the EPROM image for the KF161',
    gridLabel: 'kavolt\'s text screen',
    keysLabel: 'Type here for kavolt',
    touchKeysLabel: 'Keys a phone keyboard lacks',
    starting: 'Starting…',
    typeHere: 'Type your answers at the screen. Ctrl+C at a question breaks the run off.',
    tapToType: 'Tap the screen to type. The keys under it give Enter, the arrows and Ctrl+C.',
    turnSideways: 'Turn the phone sideways for larger letters.',
    pickFile: 'Pick a file…',
    dropHint: 'Plan files, images and CHIRP lists can be dropped on this page, or picked.',
    pickHint: 'Plan files, images and CHIRP lists can be picked here.',
    callSign: 'Call sign for a CHIRP list',
    firstLocation: 'Its memory for channel 1',
    skipUnusable: 'Leave out its rows this radio cannot hold',
    again: 'Start again',
    taking: (name) => `Working on ${name}…`,
    headings: {
      plan: (name) => `The plan file ${name}`,
      image: (name) => `The image ${name}`,
      csv: (name) => `The CHIRP list ${name}`,
      large: (name) => `The file ${name}`,
    },
    shown: {plan: 'The screens of its run', image: 'Its channels', csv: 'The channels of the image made from it'},
    warnings: 'Warnings',
    fault: 'What went wrong',
    showPlan: 'Show the plan',
    downloadPlan: 'Download the plan',
    ready: (names) => `Done: ${names} is ready. It was offered as a download, and its link stays here.`,
    endedWithoutImage: 'The run has ended without an image.',
    readBack: 'The image has been read back: its channels are below.',
    imageRefused: 'The image was refused: no channels could be read from it.',
    listRefused: 'The CHIRP list was refused: no image was made.',
    fileRefused: 'The file was refused: no image was made.',
    refused: 'The run was refused: no image was made.',
    ranIntoFault: 'The run ended with a fault: no image was made.',
    stopped: 'The program stopped unexpectedly: no image was made.',
  };
  const Dutch = {
    title: 'kavolt: het EPROM-image voor de KF161',
    gridLabel: 'het tekstscherm van kavolt',
    keysLabel: 'Typ hier voor kavolt',
    touchKeysLabel: 'Toetsen die een telefoontoetsenbord mist',
    starting: 'Bezig met starten…',
    typeHere: 'Typ uw antwoorden op het scherm. Ctrl+C bij een vraag breekt het programma af.',
    tapToType: 'Tik op het scherm om te typen. De toetsen eronder geven Enter, de pijlen en Ctrl+C.',
    turnSideways: 'Draai de telefoon een kwartslag voor grotere letters.',
    pickFile: 'Kies een bestand…',
    dropHint: 'Planbestanden, images en CHIRP-lijsten kunt u op deze pagina laten vallen of kiezen.',
    pickHint: 'Planbestanden, images en CHIRP-lijsten kunt u hier kiezen.',
    callSign: 'Roepnaam voor een CHIRP-lijst',
    firstLocation: 'Zijn geheugen voor kanaal 1',
    skipUnusable: 'Rijen weglaten die deze radio niet aankan',
    again: 'Opnieuw beginnen',
    taking: (name) => `Bezig met ${name}…`,
    headings: {
      plan: (name) => `Het planbestand ${name}`,
      image: (name) => `Het image ${name}`,
      csv: (name) => `De CHIRP-lijst ${name}`,
      large: (name) => `Het bestand ${name}`,
    },
    shown: {
      plan: 'De schermen van het verloop',
      image: 'De kanalen',
      csv: 'De kanalen van het image dat ervan gemaakt is'
    },
    warnings: 'Waarschuwingen',
    fault: 'Wat er misging',
    showPlan: 'Toon het plan',
    downloadPlan: 'Download het plan',
    ready: (names) => `Klaar: ${names} staat klaar. Het is als download aangeboden en de link blijft hier staan.`,
    endedWithoutImage: 'Het programma is klaar, zonder image.',
    readBack: 'Het image is teruggelezen: de kanalen staan hieronder.',
    imageRefused: 'Het image is geweigerd: er zijn geen kanalen uit te lezen.',
    listRefused: 'De CHIRP-lijst is geweigerd: er is geen image gemaakt.',
    fileRefused: 'Het bestand is geweigerd: er is geen image gemaakt.',
    refused: 'Het programma heeft geweigerd: er is geen image gemaakt.',
    ranIntoFault: 'Het programma is met een fout geëindigd: er is geen image gemaakt.',
    stopped: 'Het programma is onverwacht gestopt: er is geen image gemaakt.',
  };

  // The words for the browser's first language: Dutch for any Dutch.
  return (language) => (/^nl\b/i.test(language ?? '') ? {language: 'nl', ...Dutch} : {language: 'en', ...English});
})();
