// Puts the workbench page together: the markup with its style, the module's loader and the
// page's script inline, the module itself as base64 text in a data block (a script element of
// a type that no browser runs), and a policy that allows exactly those scripts (by their
// hashes) and the compiling of WebAssembly:
//   node assemble_page.js workbench.html workbench.css workbench_module.js workbench_module.wasm
//        workbench.js OUT
"use strict";
const crypto = require("crypto");
const fs = require("fs");

const [markupPath, stylePath, modulePath, wasmPath, scriptPath, outPath] = process.argv.slice(2);
const read = function (path) { return fs.readFileSync(path, "utf8"); };
const style = read(stylePath);
const moduleScript = read(modulePath);
const script = read(scriptPath);
const wasm = fs.readFileSync(wasmPath).toString("base64");
const hash = function (text) {
  return "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";
};
const policy = "default-src 'none'; script-src " + hash(moduleScript) + " " + hash(script) +
    " 'wasm-unsafe-eval'; style-src " + hash(style) + "; base-uri 'none'; form-action 'none'";
// Each part goes in whole: a function as replacement keeps "$" in the scripts as it is.
const parts = { "@POLICY@": policy, "@STYLE@": style, "@MODULE@": moduleScript, "@WASM@": wasm,
                "@SCRIPT@": script };
for (const [name, text] of [["the module", moduleScript], ["the script", script]]) {
  if (/<\/script/i.test(text)) throw new Error(name + " holds </script, which would end it early");
}
let page = read(markupPath);
for (const mark of Object.keys(parts)) {
  if (page.split(mark).length !== 2) throw new Error(markupPath + " must hold " + mark + " once");
}
page = page.replace(/@POLICY@|@STYLE@|@MODULE@|@WASM@|@SCRIPT@/g, function (mark) { return parts[mark]; });
if (page.includes("\r")) throw new Error("the page must hold no carriage return");
fs.writeFileSync(outPath, page);
