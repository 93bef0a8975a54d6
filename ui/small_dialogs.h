// The small dialogs of the desktop: the custom converter search and the about box, and the
// commands that open the maker's pages.
#pragma once

namespace quill {

class MainWindow;

// Asks for two file extensions and opens the maker's search page for a converter between them.
void RunCustomConverterDialog(MainWindow& window);

// The program's title, the maker's notice and the links to the web site and to support.
void RunAboutDialog(MainWindow& window);

// A feedback mail to support, with the program's title in its subject.
void WriteFeedback(MainWindow& window);

// The product's home page.
void OpenHomePage(MainWindow& window);

}  // namespace quill
