#pragma once
// Finding a window's named child in a test, and typing into a named field as
// a user does, key by key.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

template <class Widget>
Widget* Child(QWidget& window, const char* name) {
  auto* child = window.findChild<Widget*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

inline void Type(QWidget& window, const char* name, const QString& text) {
  auto* field = Child<QLineEdit>(window, name);
  field->clear();
  QTest::keyClicks(field, text);
}
