#include "cli/sentences.h"

#include <string_view>

namespace zelvora::cli {
namespace {

// In the order of CodeStatus: valid, check-digit, future, nine-digits,
// passport, length, not-digits, empty.
constexpr Sentences kEnglish = {
    "male",
    "female",
    {"Valid code.", "Wrong check digit.", "Born after the reference day.",
     "Nine digits: a leading zero may be lost.",
     "A passport number or a refusal, not a code.", "Wrong number of digits.",
     "Not a code: not only digits.", "Empty."}};

constexpr Sentences kUkrainian = {
    "чоловіча",
    "жіноча",
    {"Код правильний.", "Неправильна контрольна цифра.",
     "Дата народження пізніша за день перевірки.",
     "Дев'ять цифр: можливо, загублено нуль на початку.",
     "Номер паспорта або відмова, а не код.", "Неправильна кількість цифр.",
     "Не код: не лише цифри.", "Порожньо."}};

constexpr Sentences kRussian = {
    "мужской",
    "женский",
    {"Код верный.", "Неверная контрольная цифра.",
     "Дата рождения позже дня проверки.",
     "Девять цифр: возможно, потерян ноль в начале.",
     "Номер паспорта или отказ, а не код.", "Неверное количество цифр.",
     "Не код: не только цифры.", "Пусто."}};

}  // namespace

const Sentences& SentencesFor(MessageLanguage language) {
  switch (language) {
    case MessageLanguage::kUkrainian:
      return kUkrainian;
    case MessageLanguage::kRussian:
      return kRussian;
    case MessageLanguage::kEnglish:
      break;
  }
  return kEnglish;
}

MessageLanguage LanguageOfLocaleName(std::string_view name) {
  const std::string_view language = name.substr(0, name.find_first_of("_.@"));
  if (language == "uk") return MessageLanguage::kUkrainian;
  if (language == "ru") return MessageLanguage::kRussian;
  return MessageLanguage::kEnglish;
}

}  // namespace zelvora::cli
