// Checks the style sheet of the page that the html: destination writes:
//   node page_style_check.js player.css
// A browser says nothing about a broken sheet: it drops a declaration with no value, and
// everything after a stray closing brace. So the sheet must parse as CSS to its last byte, and
// every declaration must have a value. Exits 77 (skipped) when the parser is not installed.
"use strict";
const fs = require("fs");

let css;
try {
  css = require("css"); // Debian's node-css
} catch (missing) {
  console.log("node-css is missing: the page's style sheet is not checked");
  process.exit(77);
}

const path = process.argv[2];
const text = fs.readFileSync(path, "utf8");
const faults = [];

function where(position) {
  return path + ":" + position.line + ":" + position.column;
}

// The offset in the text just after a node, from its line and column (both counted from 1).
function offsetAfter(node) {
  const lines = text.split("\n").slice(0, node.position.end.line - 1);
  return lines.reduce((sum, line) => sum + line.length + 1, 0) + node.position.end.column - 1;
}

function checkDeclarations(node) {
  for (const declaration of node.declarations || []) {
    if (declaration.type === "declaration" && !declaration.value.trim()) {
      faults.push(where(declaration.position.start) + ": " + declaration.property + " has no value");
    }
  }
  for (const rule of node.rules || []) checkDeclarations(rule);
}

let sheet;
try {
  sheet = css.parse(text, { source: path }).stylesheet;
} catch (error) {
  faults.push(error.message);
}
if (sheet) {
  checkDeclarations(sheet);
  const last = sheet.rules[sheet.rules.length - 1];
  const readTo = last ? offsetAfter(last) : 0;
  if (text.slice(readTo).trim()) {
    faults.push(where(last ? last.position.end : { line: 1, column: 1 }) +
                ": the sheet ends here for a browser; the rest is not read");
  }
}

for (const fault of faults) console.log(fault);
if (faults.length > 0) process.exit(1);
console.log(path + ": parses to its end, every declaration has a value");
