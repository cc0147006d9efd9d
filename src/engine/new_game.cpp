// New game: counts the game, takes the player's secret with automatic comparison, empties
// the notebooks, draws the computer's secret and locks the menu for the game.
#include "game.h"
#include "secret_draw.h"

#include "platform/utf8.h"

namespace ovrinda {

void Game::Nuevapartida1Click() {
    f_.Label9.setCaption("");
    f_.Label10.setCaption("");
    for (Control* c : std::initializer_list<Control*>{
             &f_.Label6, &f_.Label7, &f_.muertu, &f_.heritu, &f_.Button1, &f_.Label4, &f_.ListBox3})
        c->setVisible(true);
    f_.Label8.setCaption("");
    ReadStatsFile(state_.Stats, files_.config);

    const DigitMode& m = mode();
    IncrementStat(state_.Stats, m.playedLine);
    if (f_.Comparacionauto.checked()) {
        for (Control* c :
             std::initializer_list<Control*>{&f_.Label6, &f_.Label7, &f_.muertu, &f_.heritu,
                                             &f_.Button1, &f_.ListBox3, &f_.Label4})
            c->setVisible(false);
        state_.SecretText =
            dialogs_.inputBox(texts::secretBoxCaption, inCurrentLanguage(texts::secretPrompt), "");
        const std::vector<std::string> characters = utf8Characters(state_.SecretText);
        if (static_cast<int>(characters.size()) != m.n) {
            say(texts::invalidNumber);
            return;
        }
        state_.SecretDigits = digitsOf(characters, m.n);
        if (hasRepeatedDigit(state_.SecretDigits, m.n)) {
            say(texts::numbersMustDiffer);
            return;
        }
        f_.Label8.setCaption(inCurrentLanguage(texts::secretEntered) + state_.SecretText);
        state_.PlayerSecret = state_.SecretDigits;
    }
    f_.ListBox1.clear();
    f_.ListBox2.clear();
    state_.Turn = 1;
    state_.RevealRejected = 0;
    state_.PcSecret = drawSecret(random_, m.n);

    f_.minumer1.setEnabled(true);
    f_.minumer1.setText("");
    f_.minumer1.setFocus();
    f_.Nuevapartida1.setEnabled(false);
    f_.Salir1.setEnabled(false);
    f_.Abandonar1.setEnabled(true);
    f_.Estadisticas1.setEnabled(false);
    enableOptions(false);
    f_.minumer1.setMaxLength(m.n);
    f_.sunumero1.setMaxLength(m.n);
    f_.Button7.setEnabled(false);
}

} // namespace ovrinda
