// Well-known folders of the user and of the running program, and the parts of a path: its
// folder, its file name and its extension, split on this system's separator alone.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

inline constexpr char kPathSeparator = '/';

// True for the character that separates the levels of a path. On this system only "/" does;
// a "\" is an ordinary character of a file name ("x\y.png" is one file in its folder).
constexpr bool IsPathSeparator(char c) { return c == kPathSeparator; }

// The folder part of `path` up to and including its last separator ("/pics/a.png" gives
// "/pics/"); empty when the path has no separator.
std::string_view PathFolder(std::string_view path);

// The file name of `path`: everything after its last separator.
std::string_view PathFileName(std::string_view path);

// The file name of `path` without the text from its last dot on ("a.tar.gz" gives "a.tar",
// ".png" gives ""); the whole file name when it has no dot.
std::string_view PathStem(std::string_view path);

// The text after the last dot of the file name, as written (not lower-cased). Empty when there
// is no extension: no dot in the file name, a blank after the last dot, or the dot is the first
// character of the file name (".png").
std::string_view PathExtension(std::string_view path);

// `folder` ending in the separator, so that appending a name never makes a sibling of the
// folder; an empty folder stays empty.
std::string WithFinalSeparator(std::string folder);

// The user's folder for application data: $XDG_CONFIG_HOME, else $HOME/.config, with no
// trailing separator (unless it is "/"). A variable that is unset, empty or not an absolute path is
// passed over (a relative one would put the data wherever the program happens to be started). Empty
// when neither gives a folder.
std::string ApplicationDataFolder();

// Folder of the running program file, ending with the path separator.
std::string ProgramFolder();

// Full path of the running program file.
std::string ProgramPath();

// The name the program was started by: the file name of its first argument, so that a link
// named "qpix" gives "qpix". Empty when the program was started without one.
std::string InvocationName();

// The current working directory, ending with the path separator: the folder that relative paths
// given by the user are taken from. Empty when it cannot be named (it was removed, for example).
std::string WorkingFolder();

// True when `path` is relative: on this system, when it does not begin with "/".
bool IsRelativePath(const std::string& path);

}  // namespace quill::platform
