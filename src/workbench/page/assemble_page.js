// Puts the workbench page together: the markup with its style, the module's script and the
// page's script inline, and a policy that allows exactly those (by their hashes) and the
// compiling of WebAssembly:
//   node assemble_page.js workbench.html workbench.css workbench_module.js workbench.js OUT
"use strict";
const crypto = require("crypto");
const fs = require("fs");

const [markupPath, stylePath, modulePath, scriptPath, outPath] = process.argv.slice(2);
const read = function (path) { return fs.readFileSync(path, "utf8"); };
const style = read(stylePath);
const moduleScript = read(modulePath);
const script = read(scriptPath);
const hash = function (text) {
  return "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";
};
const policy = "default-src 'none'; script-src " + hash(moduleScript) + " " + hash(script) +
    " 'wasm-unsafe-eval'; style-src " + hash(style) + "; base-uri 'none'; form-action 'none'";
// Each part goes in whole: a function as replacement keeps "$" in the scripts as it is.
const parts = { "@POLICY@": policy, "@STYLE@": style, "@MODULE@": moduleScript, "@SCRIPT@": script };
for (const [name, text] of [["the module", moduleScript], ["the script", script]]) {
  if (/<\/script/i.test(text)) throw new Error(name + " holds </script, which would end it early");
}
let page = read(markupPath);
for (const mark of Object.keys(parts)) {
  if (page.split(mark).length !== 2) throw new Error(markupPath + " must hold " + mark + " once");
}
page = page.replace(/@POLICY@|@STYLE@|@MODULE@|@SCRIPT@/g, function (mark) { return parts[mark]; });
if (page.includes("\r")) throw new Error("the page must hold no carriage return");
fs.writeFileSync(outPath, page);
