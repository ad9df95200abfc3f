/*
 * Builds the LaTeX source of a worksheet or its key as one string, each helper appending its part
 * to it. For each exercise the heading comes first and the table of questions follows, with
 * instructions between them on a worksheet and the tree after them on the key. Text from the page
 * passes through latex_text, except the explanations, which stand in a verbatim block, and the
 * picture, which is LaTeX already.
 */
#include "modes/exercise/worksheet.h"

#include <string_view>

namespace {

// The preamble: A4 with narrow margins, no page numbers, and the box an answer is written in.
constexpr std::string_view preamble =
    "\\documentclass[11pt]{article}\n"
    "\\usepackage[a4paper,margin=12mm]{geometry}\n"
    "\\usepackage{array}\n"
    "\\usepackage{longtable}\n"
    "\\usepackage{graphicx}\n"
    "\\usepackage{tikz}\n"
    "\\pagestyle{empty}\n"
    "\\setlength{\\parindent}{0pt}\n"
    "\\renewcommand{\\arraystretch}{1.05}\n"
    "% The box of one answer, with what is written in it (nothing on the worksheet).\n"
    "\\newcommand{\\answerbox}[1]{\\fbox{\\parbox{7.6cm}{\\raggedright\\ttfamily"
    "\\rule[-0.35em]{0pt}{1.3em}#1}}}\n"
    "% The key's tree, made smaller when it is taller than 6 cm.\n"
    "\\newsavebox{\\treebox}\n"
    "\\begin{document}\n";

// `text` with what LaTeX reads as markup written so that it shows as it is; in typewriter
// type "--" stays two dashes.
std::string latex_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        // The empty group ends the command name, so a blank after the backslash is not swallowed.
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        out += '\\';
        out += c;
        break;
      case '^':
        out += "\\^{}";
        break;
      case '~':
        out += "\\~{}";
        break;
      case '-':
        // The empty group keeps neighbouring dashes from joining into one longer dash: "--seed"
        // becomes "-{}-{}seed".
        out += "-{}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void append_heading(std::string& out, const worksheet_page& page, bool key) {
  out += "{\\Large\\bfseries ";
  out += key ? "Key: an exercise on a binary search tree" : "An exercise on a binary search tree";
  out += "}\\hfill{\\Large Seed " + latex_text(page.seed) + "}\\par\\smallskip\n";
  out += "Made by \\texttt{" + latex_text(page.command_line) + "}\\par\\medskip\n";
  if (!key) out += "Name: \\rule{8cm}{0.4pt}\\par\\medskip\n";
}

void append_instructions(std::string& out, const worksheet_page& page) {
  // Verbatim shows markup characters as they are, so the lines are not escaped; escaping them
  // would print the added backslashes.
  out += "{\\small\n\\begin{verbatim}\n";
  for (const std::string& line : page.explanations) out += line + "\n";
  out += "\\end{verbatim}\n}\n";
  // This literal does not go through latex_text, so the dashes of its "--sheet" are split by hand.
  out +=
      "{\\small Write each answer in its box: ok for each add and each del, and the answer of "
      "each question; the values of a listing with one blank between them. Leave a box empty "
      "to skip a question. To type the answers instead, fill in the answer sheet "
      "(\\texttt{" +
      latex_text(page.command_line) +
      " -{}-sheet}): each line there begins with the label shown on the right.}\\par\\medskip\n";
}

void append_table(std::string& out, const worksheet_page& page, bool key) {
  out +=
      "\\begin{longtable}[l]{@{}>{\\raggedleft\\arraybackslash}m{1cm} m{2.3cm} m{8.2cm} "
      "m{3.6cm}@{}}\n";
  out += "\\textbf{Line} & \\textbf{Command} & \\textbf{Answer} & \\textbf{On the sheet}\\\\\n";
  // Ends the heading rows, which longtable repeats at the top of every page the table runs on to.
  out += "\\endhead\n";
  for (const quiz_question& question : page.questions) {
    out += std::to_string(question.line_number) + " & \\texttt{" + latex_text(question.what) +
           "} & \\answerbox{" + (key ? latex_text(question.answer) : "") + "} & \\texttt{" +
           latex_text(std::to_string(question.line_number) + " " + question.what) + ":}\\\\\n";
  }
  out += "\\end{longtable}\n";
}

void append_tree(std::string& out, const worksheet_page& page) {
  if (page.tree_picture.empty()) return;
  out += "\\begin{center}\\begin{minipage}{\\textwidth}\\centering\n";
  out += "\\textbf{The tree the commands leave}\\par\\smallskip\n";
  // The rest of the document ends its lines with a line feed alone, so carriage returns are
  // dropped from the picture.
  std::string picture;
  for (char c : page.tree_picture) {
    if (c != '\r') picture += c;
  }
  // The picture is set into a box first, because its height must be known before the size is
  // chosen. The percent signs hide line ends that would otherwise add blanks to the box.
  out += "\\sbox{\\treebox}{%\n" + picture + "%\n}\n";
  // The "!" lets the width follow the height: a tree 9 cm high shrinks to two thirds both ways,
  // one of 4 cm stays as it is.
  out +=
      "\\ifdim\\ht\\treebox>6cm\\resizebox{!}{6cm}{\\usebox{\\treebox}}"
      "\\else\\usebox{\\treebox}\\fi\n";
  out += "\\end{minipage}\\end{center}\n";
}

}  // namespace

std::string worksheet_document(const std::vector<worksheet_page>& pages, bool key) {
  std::string out(preamble);
  bool first = true;
  for (const worksheet_page& page : pages) {
    // The break goes between exercises only, so three exercises get two breaks.
    if (!first) out += "\\clearpage\n";
    first = false;
    append_heading(out, page, key);
    // The key is the teacher's: the instructions would only push the tree off the page.
    if (!key) append_instructions(out, page);
    append_table(out, page, key);
    if (key) append_tree(out, page);
  }
  out += "\\end{document}\n";
  return out;
}
