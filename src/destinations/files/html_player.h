// The page that the html: destination writes: a player for the frames of a run, with
// everything it needs inside it (style, script, the SVG picture's frame), so that it opens
// from disk in a browser with no network.
//
// The page is written in three parts: html_page_start once, then one html_frame for every
// frame, each complete as soon as it is written, and html_page_end when the run ends. A page
// cut short after any frame still opens and plays the frames before the cut: the player reads
// the frames once the browser has read the whole file, whatever its end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "destinations/files/svg_elements.h"

// The head with the player's style and script, titled by `title` (the script's file name;
// empty: the page's own title), and the player itself (picture, controls, caption, the
// colours' legend) with no frame yet.
std::string html_page_start(const std::string& title = {});

// One frame: the drawing as its SVG elements in a compact form (html_frame_shape each, in the
// order drawn) and the caption's lines, as a data block that the player turns into the SVG
// picture when the frame is shown.
// A drawing of its own size (see size_drawing) gives `size`: its width, height and text scale;
// the player then draws that frame in a picture of that size, scaled to the window.
struct html_frame_size {
  int width = 640, height = 480, text_scale = 1;
};
// `ahead` marks a frame that shows what a step is about to do, which the page heads so.
std::string html_frame(const std::vector<std::string>& shapes,
                       const std::vector<std::string>& caption, const html_frame_size& size = {},
                       bool ahead = false);

// The compact form of one SVG element (see svg_elements.h): the kind's code, its attribute
// values separated by blanks, then its text; a colour different from the element before it
// is given by a shape of its own, html_colour_shape.
std::string html_frame_shape(const svg_element& element);
std::string html_colour_shape(const std::string& colour);

// The end of the page; a constant, so that writing it needs no memory (a run that ran out of
// memory still ends its page).
std::string_view html_page_end();
