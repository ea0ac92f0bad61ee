#!/bin/sh
# Fails when one of the given programs loads Qt Gui or Qt Widgets: tarvo-cli and the mail
# components stand on Qt Core (and OpenSSL) only, so they start without a display's libraries.
status=0
for program in "$@"; do
  libs=$(ldd "$program") || { echo "qt_core_only: cannot list the libraries of $program"; exit 1; }
  gui=$(printf '%s\n' "$libs" | grep -oE 'libQt6(Gui|Widgets)\.so[^ ]*' | sort -u | tr '\n' ' ')
  if [ -n "$gui" ]; then
    echo "qt_core_only: $program loads $gui"
    status=1
  else
    echo "qt_core_only: $program loads $(printf '%s\n' "$libs" | wc -l) libraries, Qt Core only"
  fi
done
exit $status
