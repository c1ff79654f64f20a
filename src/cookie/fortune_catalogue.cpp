/*
 * Keeps the fixed fortune texts and turns a number into one of them. drawFortuneNumber turns a
 * random fraction into a number, and ShowFortune takes the number stored in the program's
 * intFortuneNumber and writes that text into frmDisplay's lblFortuneMassage label. The table's
 * size is fortuneCount, the same bound drawFortuneNumber scales by and ShowFortune checks against.
 * The texts are plain ASCII, which is why fortune reads them as Latin-1.
 */
#include "fortune_catalogue.h"

#include "app/program.h"
#include "frm_display.h"

#include <QLabel>
#include <array>
#include <cmath>

namespace cookiora::modFortunrCookies {

namespace {

// Kept exactly as written, odd spacing and all.
constexpr std::array<const char*, fortuneCount> catalogue = {
    "Everywhere you choose to go, friendly faces will greet you.",
    "Your talents will be recognized and suitably rewarded.",
    "He who hurries cannot walk with dignity.",
    "Your success in life must be earned with earnest efforts.",
    "Your luck is about to change.",
    "A friend asks only for your time and not your money.",
    "You will soon inherit a piece of land.",
    "A huge fortune at home is not as good as money in use.",
    "Things will soon go your way.",
    "Everybody is ignorant, only on different subjects.",
    "Fortune favors the brave.",
    "There is nothing permanent except change.",
    "you haven 't failed until you give up.",
    "Your ability to juggle many tasks will take you far.",
    "Broke is only temporary; poor is a state of mind.",
    "Begin nothing until you have considered how it is finished.",
    "Someone from your past has returned to steal your heart.",
    "All the troubles you have will pass away very quickly.",
    "Flattery will go far tonight.",
    "There 's a secret romance blooming! Go for it, in spite of your hesitation.",
    "Your skills will accomplish what the force of many cannot.",
    "Although it feels like a roller coaster now, life will calm down.",
    "You will come to realizations in your life that change you forever.",
    "You are about to begin a prosperous business venture.",
    "The mood is right for a friendly chat to lead to romance.",
    "Many new friends will be attracted to your friendly and charming ways.",
    "You will always possess a charm and sense of humor that attracts others.",
    "There will be many surprises: unexpected gains are likely.",
    "You will have a pleasant trip.",
    "You will be free of the heavy burdens you have been carrying.",
    "Romance comes into your life this year in a very unusual way.",
    "A surprise announcement will free you.",
    "Your life becomes more and more of an adventure.",
    "Someone is speaking well of you.",
    "A heavy burden is lifted with a phone message or letter.",
    "It 's a good time to finish up old tasks.",
    "What you think is a problem is an opportunity for growth.",
    "You are on the verge of something big.",
    "A new voyage will fill your life with untold memories.",
    "You will become a great philanthropist in your later years.",
    "A pleasant experience is ahead: don't pass it by.",
    "Among the lucky, you are the chosen one.",
    "A thrilling time is in your immediate future.",
    "You are going to have a pleasant experience.",
    "Good news will be brought to you by mail.",
    "Happier days are definitely ahead for you, struggle has ended.",
    "You will attract cultured and artistic people to your home.",
    "Everyone agrees you are the best.",
    "You will take a chance in something in the near future.",
    "A chance meeting opens new doors to success and friendship.",
    "You will make a friendship with a very surprising person.",
    "Wealth and honor will come to you soon.",
    "Good news will come to you from far away.",
    "You are going to have a very comfortable old age.",
    "You will advance socially without effort on your part.",
    "All your hard work will soon pay off.",
    "You may attend a party where strange customs prevail.",
    "Reconcile with an old friend. All has been forgotten.",
    "This is a great day to handle those real estate matters!",
    "Be prepared for a sudden, needed, and happy change in plans.",
    "A pleasant surprise is in store for you.",
    "You will never regret the present you will live to its fullest.",
    "You are almost there.",
    "You are given the chance to take part in an exciting adventure.",
    "There is a gradual improvement. Feelings are sweet and tender.",
    "Explore your own world by working together with friends.",
    "Passionate new romance appears in your life when you least expect it.",
    "Those who bring sunshine to the lives of others cannot keep it from themselves.",
    "Sharing little joys offers great hope to others.",
    "For success today look first to yourself.",
    "Your sense of humor reveals itself at just the right times!",
    "Apply yourself to the basics and progress will follow.",
    "Nothing gets in the way of your vision of yourself in the future.",
    "Put the data you have uncovered to beneficial use.",
    "He who controls others may be powerful, but he who has mastered himself is mightier still.",
    "Time is the wisest counselor.",
    "Culture and customs of China attract you.",
    "Do not be afraid of competition.",
    "The architect of your destiny is yourself.",
    "Praise a fine day at night.",
    "When you gather all your resources together, Goals are accomplished.",
    "Doing what you love is freedom.  Loving what you do is happiness.",
    "He deserves paradise who makes his companions laugh.",
    "Success is in the details.",
    "Nothing in the world is difficult if one sets his mind to it.",
    "Home is where your heart is.",
    "Life is a tragedy for those who feel and a comedy for those who think.",
    "You will taste the sweets of success.",
    "If you have a great ambition, take as big a step as possible in the direction of fulfilling "
    "it.",
    "You have much skill in expressing yourself to be effective.",
    "He who has good health is young.",
    "People say you have sharp sense and superb intellect.",
    "Two small jumps are sometimes better than one big leap.",
    "Do what is right, not what you should.",
    "From listening comes wisdom and from speaking comes repentance.",
    "Tastes like chicken.",
    "The philosophy of one century is the common sense of the next.",
    "When you learn to be flexible, amazing opportunities reveal themselves!",
    "You are broad minded and socially active.",
    "Win as if you were used to it, lose as if you enjoyed it for a change.",
    "Everything you add to the truth subtracts from the truth.",
    "As you slide down the banister of life, may the splinters never point your way.",
    "Be cautious while walking in darkness alone.",
    "Anyone who dares to be, can never be weak.",
    "Love is the glue that holds together everything in the world.",
    "You are strong and brave.",
    "Every important call is a close one.",
    "Fortitude is the marshal of thought, the armor of the will, and the fort of reason.",
    "He who climbs a ladder must begin at the first step.",
    "Be confident and you will succeed.",
    "Your destiny lies before you, choose wisely.",
    "Genius is one percent inspiration and ninety-nine percent perspiration.",
    "Cleverness is serviceable for everything, sufficient for nothing.",
    "You have the rare ability to recognize ability in others.",
    "Welcome each day as a fresh new beginning.",
    "You have a natural grace and consideration for others.",
    "You are never bitter, deceptive, or petty.",
    "You make other people realize that there exist other beauties in the world.",
    "Try a new system or a different approach.",
    "In order to take, one must first give.",
    "Keep on charging the enemy so long as there is life.",
    "Being happy is not always being perfect.",
    "Open up your heart - it can always be closed again.",
    "The only certainty is that nothing is certain.",
    "Many a false step is made by standing still.",
    "With care and understanding, your life will have no obstacles.",
    "There is no mistake so great as that of being always right.",
    "The harder you work, the luckier you get.",
    "You are contemplating some action which will bring credit upon you.",
    "A person is never to old to learn.",
    "Everything has beauty but not everyone sees it.",
    "Travel hopefully; arrive expectantly.",
    "When you speak honestly and openly, others truly listen to you.",
    "Delay is the antidote for anger.",
    "You always know the right times to be assertive or simply wait.",
    "Never bring unhappy feelings into your home.",
    "You long to see the great pyramids in Egypt.",
    "Fear is the root of all evil.",
    "Adventure can be real happiness.",
    "With a little more hard work, you creativity takes you to great heights.",
    "Keep your eyes open. You never know what you might see.",
    "It takes ten times as many muscles to frown as it does to smile.",
    "You can never been certain of success, but you can be certain of failure if you never try.",
    "Smile. Tomorrow is another day.",
    "Live each day as if it is your last.",
    "Let your heart make your decisions - it does not get as confused as your head.",
    "Tell them what you really think. Otherwise, nothing will change.",
    "A virtual fortune cookie will not satisfy your hunger like that of a home made one.",
    "Someone close to you is waiting for you to call.",
    "Tomorrow, take a moment to do something just for yourself.",
    "Don 't worry about things in the past, there is nothing you can do about them now. Don't "
    "worry about things that are happening now, make the best of a bad situation. Don't worry "
    "about things in the future, they may never happen.",
    "Being alone and being lonely are two different things.",
    "Dream your dream and your dream will dream of you.",
    "Life is too short to hold grudges.",
    "Try everything once, even the things you don't think you will like.",
    "Next time you have the opportunity, go on a rollercoaster.",
};

} // namespace

// Returns the text at index number, counting from 0.
QString fortune(int number) {
    // at() checks the bound and throws std::out_of_range past the end. A negative number, cast to
    // std::size_t, becomes a very large index and throws the same way, so callers that must not
    // throw check the range first, as ShowFortune does.
    return QString::fromLatin1(catalogue.at(static_cast<std::size_t>(number)));
}

// Scales a fraction r to a fortune number by multiplying by fortuneCount and rounding down. For
// example, r = 0 draws 0, and r = 0.5 draws half of fortuneCount rounded down.
qint16 drawFortuneNumber(float r) {
    // The multiplication is done in float, as r is given.
    const float product = r * static_cast<float>(fortuneCount);
    // std::floor rounds toward minus infinity rather than toward zero, so a negative r gives a
    // negative number, not 0. ShowFortune's range check turns that away.
    return static_cast<qint16>(std::floor(product));
}

void ShowFortune(Program& program) {
    // The number is read before the window is touched. It is whatever was last stored in
    // intFortuneNumber.
    const int number = program.intFortuneNumber;
    // get() creates and loads frmDisplay on its first reference, running its Form_Load. That
    // happens even when the range check below then returns without writing anything.
    auto& display = program.forms().get<frmDisplay>();
    // An out-of-range number leaves the label's earlier text in place, and no exception reaches
    // the caller. For example, with number equal to fortuneCount, nothing changes.
    if (number < 0 || number >= fortuneCount)
        return;
    // Inside the range, fortune() cannot throw, so the label always gets the text for this number.
    display.lblFortuneMassage->setText(fortune(number));
}

} // namespace cookiora::modFortunrCookies
