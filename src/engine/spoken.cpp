// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken.h"

#include "platform/int_conversion.h"

namespace ovrinda {

namespace {

std::string counted(Language language, int count, const Text& one, const Text& many) {
    // Only a count of 1 takes the singular; 0 takes the plural. Nothing is put between number and
    // text, so any blank must come from the text.
    return intToStr(count) + (count == 1 ? one : many).in(language);
}

bool endsSentence(const std::string& sentence) {
    // back() needs a non-empty string, so callers test for that first.
    const char last = sentence.back();
    return last == '.' || last == '?' || last == ':' || last == '!';
}

std::string trial(Language language, NotebookSide side, int turn, const std::string& number) {
    const Text& whose = side == NotebookSide::Player ? texts::playerTrial : texts::computerTrial;
    return whose.in(language) + intToStr(turn) + ": " + number;
}

} // namespace

std::string spokenRow(Language language, NotebookSide side, int turn, const std::string& number,
                      int muertos, int heridos) {
    return trial(language, side, turn, number) + ", " +
           counted(language, muertos, texts::oneMuerto, texts::manyMuertos) + ", " +
           counted(language, heridos, texts::oneHerido, texts::manyHeridos);
}

std::string spokenGuess(Language language, int turn, const std::string& number) {
    return trial(language, NotebookSide::Computer, turn, number);
}

std::string joinSentences(std::initializer_list<std::string> sentences) {
    std::string said;
    for (const std::string& sentence : sentences) {
        if (sentence.empty())
            continue;
        // The separator waits for the next non-empty sentence, so skipped ones leave no stray
        // stops: "A", "", "B?", "C" becomes "A. B? C" here and gains its final stop below.
        if (!said.empty())
            said += endsSentence(said) ? " " : ". ";
        said += sentence;
    }
    // When every sentence is empty the result stays empty, not a lone stop.
    if (!said.empty() && !endsSentence(said))
        said += '.';
    return said;
}

} // namespace ovrinda
